/*
 * Writes a bill to the data files, step by step or in one go, and keeps one error code across the
 * steps. Each public writing method passes the result of its Do counterpart to BeginBill or
 * Continue, which record in billHeader whether the bill was refused. The column step must precede
 * the row step, because it sets colCount_. No method here resets ErrCode, so one failure makes the
 * later steps fail too.
 */
#include "activex/writer/billWriter.h"

#include "activex/billFiles.h"
#include "activex/billHeader.h"
#include "activex/pqOCXUtils.h"
#include "activex/writer/billTables.h"
#include "foundation/vlLog.h"

namespace pq::fuWriteData {
namespace {

constexpr int kSpareSizeOfHead = 20;
constexpr int kSpareSizeOfBill = 50;

// The rows that this process wrote stay, whichever of the two a page writes first.
void SaveHeader(table::Table header) {
  billFiles::Save({std::move(header), billFiles::OwnBill().rows});
}

bool IsEmptyOrNull(const pqVariant& argument) {
  // Looks through one level of reference, so a reference to a null counts as null. A reference
  // that points nowhere is not followed and counts as neither empty nor null.
  const bool refers = argument.type == pqvReference && argument.value.items != nullptr;
  const uint16_t type = refers ? argument.value.items->type : argument.type;
  return type == pqvEmpty || type == pqvNull;
}

bool HoldsRows(const pqVariant& rowData) {
  return rowData.type == pqvWideText || rowData.type == pqvArray || rowData.type == pqvReference;
}

bool LogFailedStep(const Text& step) {
  vlLog::GetLog().LogError(step + " 错误号码：1"_t);
  return false;
}

}  // namespace

bool BillWriter::WriteReportHead(const Text& reportType, const Text& title,
                                 const pqVariant& headData) {
  return BeginBill(DoWriteReportHead(reportType, title, headData));
}

bool BillWriter::WriteColOption(const pqVariant& colWidth, const pqVariant& colTitle) {
  const bool written = DoWriteColOption(colWidth, colTitle);
  if (written) billHeader::TakeNewRows();  // Its columns have no rows of the bill before.
  return Continue(written);
}

bool BillWriter::WriteRowData(const pqVariant& rowData) {
  return Continue(DoWriteRowData(rowData));
}

bool BillWriter::WriteReportEnd(const pqVariant& endData) {
  // Pages leave out the end items so, and the result does not tell them of the code that stands.
  const bool isLeftOut = ErrCode == WriteError::kNone && IsEmptyOrNull(endData);
  // isLeftOut has to be settled before this call, which sets kMissingArgument for an empty
  // `endData`. Left-out end items thus set the code without marking the bill as refused.
  const bool written = DoWriteReportEnd(endData);
  // It answers success also when it failed to store the items.
  if (!isLeftOut) Continue(ErrCode == WriteError::kNone);
  return written;
}

bool BillWriter::WriteData(const Text& reportType, const Text& title, const pqVariant& headData,
                           const pqVariant& endData, const pqVariant& colWidth,
                           const pqVariant& colTitle, const pqVariant& rowData) {
  return BeginBill(DoWriteData(reportType, title, headData, endData, colWidth, colTitle, rowData));
}

bool BillWriter::BeginBill(bool written) {
  // Only a bill that was begun successfully lifts the mark that an earlier one may have left.
  if (written) billHeader::SetRefusedBill(0);
  return Continue(written);
}

bool BillWriter::Continue(bool written) {
  // Once a step is refused, the sticky code refuses every later one too.
  if (!written && ErrCode != WriteError::kNone) {
    // A step can also fail without a code, as WriteRowData does for a type it does not support.
    // That leaves the bill unmarked.
    billHeader::SetRefusedBill(static_cast<int32_t>(ErrCode));
  }
  return written;
}

bool BillWriter::DoWriteReportHead(const Text& reportType, const Text& title,
                                   const pqVariant& headData) {
  if (!Accept(headData)) return false;
  HeaderBuilder builder(reportType, title, kSpareSizeOfHead);
  const auto define = [&] { builder.AddHeadItems(Variant::CopyOf(headData)); };
  // Two attempts, so that the code tells bad items from a failed save. After bad items nothing is
  // saved.
  return Attempt(WriteError::kBadHeadItems, define) &&
         Attempt(WriteError::kException, [&] { SaveHeader(builder.Header()); });
}

bool BillWriter::DoWriteColOption(const pqVariant& colWidth, const pqVariant& colTitle) {
  if (!Accept(colTitle) || !Accept(colWidth)) return false;
  Attempt(WriteError::kException, [&] {
    const Variant titles = Variant::CopyOf(colTitle);
    const Variant::Array& array = ArrayOf(titles);
    // This is the high bound plus one: titles numbered 0 to 3 make four columns.
    colCount_ = array.lowBound + static_cast<int>(array.items.size());
    if (colCount_ <= 0) {
      ErrCode = WriteError::kNoData;
    } else {
      // A table without rows replaces the earlier rows, while the header that this process wrote
      // is kept.
      billFiles::Save(
          {billFiles::OwnBill().header, DefineColumns(Variant::CopyOf(colWidth), titles)});
    }
  });
  // Attempt's own result would not do, because an empty title array sets kNoData without throwing.
  return ErrCode == WriteError::kNone;
}

bool BillWriter::DoWriteRowData(const pqVariant& rowData) {
  if (!Accept(rowData)) return false;
  // AppendCells divides by the column count, so it must not be reached before columns are defined.
  if (colCount_ <= 0) return Fail(WriteError::kNoData);
  const bool ended = Attempt(WriteError::kException, [&] {
    const Variant cells = Variant::CopyOf(rowData);
    if (!HoldsRows(rowData)) {
      return pqOCXUtils::ShowErrorFmt("数据类型 %x 不支持:\r%s"_t, rowData.type, cells.ToText());
    }
    // New rows follow those already written, so a page may pass its rows in several calls.
    billFiles::Bill bill = billFiles::OwnBill();
    if (const auto* array = cells.As<Variant::Array>()) {
      AppendCells(bill.rows, colCount_, *array);
    } else {
      WriteRowText(bill.rows, colCount_, cells.ToText());
    }
    // Saved once the last cell is in, so a cell that throws leaves the file without a part of this
    // call's rows.
    billFiles::Save(bill);
  });
  // An unsupported type is shown and not thrown, so `ended` is true for it. The second test makes
  // the result false while ErrCode stays kNone, and the page may try again.
  return ended && HoldsRows(rowData);
}

bool BillWriter::DoWriteReportEnd(const pqVariant& endData) {
  if (ErrCode != WriteError::kNone) return false;
  // A standing error has returned above, so Accept fails here only for a missing argument, which
  // sets the code but still answers true.
  if (!Accept(endData)) return true;
  Attempt(WriteError::kException, [&] {
    // A page may end a bill that an earlier page wrote.
    billFiles::Bill bill = billFiles::SavedBill();
    SetEndItems(bill.header, Variant::CopyOf(endData));
    billFiles::Save(bill);
  });
  return true;
}

bool BillWriter::DoWriteData(const Text& reportType, const Text& title, const pqVariant& headData,
                             const pqVariant& endData, const pqVariant& colWidth,
                             const pqVariant& colTitle, const pqVariant& rowData) {
  // Also when an error stands, so that the bill before this one cannot be printed in its place.
  if (!Attempt(WriteError::kException, [] { billFiles::Save({}); })) return false;
  // The order matters: the column step keeps the header saved here, and the row step needs the
  // column count.
  if (!WriteHeadData(reportType, title, headData, endData)) {
    return LogFailedStep("WriteHeadAndEndData"_t);
  }
  if (!DoWriteColOption(colWidth, colTitle)) return LogFailedStep("WriteColOption"_t);
  if (!DoWriteRowData(rowData)) return LogFailedStep("WriteRowData"_t);
  return true;
}

bool BillWriter::WriteHeadData(const Text& reportType, const Text& title, const pqVariant& headData,
                               const pqVariant& endData) {
  // Missing head items give kMissingArgument, and missing end items kNoData.
  if (!Accept(headData) || !Accept(endData, WriteError::kNoData)) return false;
  HeaderBuilder builder(reportType, title, kSpareSizeOfBill);
  try {
    builder.AddHeadItems(Variant::CopyOf(headData));
    builder.AddEndItems(Variant::CopyOf(endData));
  } catch (const std::exception&) {
    // Caught here and not by Attempt, so the exception does not go to HandleException; DoWriteData
    // logs the failed step instead.
    return Fail(WriteError::kBadBillItems);
  }
  return Attempt(WriteError::kException, [&] { SaveHeader(builder.Header()); });
}

// True means only that `step` threw nothing. A step that sets ErrCode itself still yields true,
// and its caller has to look at the code.
bool BillWriter::Attempt(WriteError error, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& cause) {
    vlLog::GetLog().HandleException(cause);
    return Fail(error);
  }
}

bool BillWriter::Accept(const pqVariant& argument, WriteError error) {
  // Tested first, so that a missing argument does not overwrite the code of an earlier failure.
  if (ErrCode != WriteError::kNone) return false;
  return IsEmptyOrNull(argument) ? Fail(error) : true;
}

bool BillWriter::Fail(WriteError error) {
  ErrCode = error;
  return false;
}

}  // namespace pq::fuWriteData
