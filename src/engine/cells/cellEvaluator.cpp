/*
 * Turns bound cells into the texts of the printed page. BeginBill must run before the cells of a
 * bill, as it moves the master record, readies totals_ and stores bill_; EvaluateCell then
 * branches on the cell's source. Apart from verbatim texts and deferred page counts, a value goes
 * through FormatFieldValue, which records it for the expressions of the line and applies the
 * cell's own expression or number format.
 */
#include "engine/cells/cellEvaluator.h"

#include "base/pqUtils.h"
#include "engine/cells/cellExpression.h"
#include "engine/cells/valueFormat.h"
#include "engine/errors.h"
#include "engine/processState.h"
#include "foundation/vlUtils.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {

using pqModel::FieldKind;
using pqModel::SystemField;
using pqModel::ValueType;
using Source = BandCell::Source;

CellEvaluator::CellEvaluator(const pqModel::PrintOptions& options, ReportData& data,
                             SharedTotals& totals)
    : options_(options),
      data_(data),
      totals_(totals),
      billNumber_(BindField(data, FieldKind::kMaster, "单据编号"_t)) {}

void CellEvaluator::BeginBill(const Bill& bill) {
  // RecNo counts from 1 and masterRow from 0, so row 0 is record 1.
  const bool movesMaster = data_.Master().RecNo() != bill.masterRow + 1;
  if (movesMaster) data_.Master().GotoRecord(bill.masterRow + 1);

  // Expression fields of the detail set may read the master record, so sums made under the former
  // one no longer hold. Otherwise the totals are kept from bill to bill while their first row
  // stays the same.
  const bool valuesChange = movesMaster && data_.Detail().ExpressionCount() > 0;
  if (!totals_ || valuesChange || totals_->FirstRow() != bill.runningTotalStart) {
    totals_.emplace(data_.Detail(), bill.runningTotalStart);
  }
  bill_ = bill;
}

CellValue CellEvaluator::EvaluateCell(const BandLine& line, BandCell& cell) {
  switch (cell.source) {
    case Source::kNothing:
      break;
    case Source::kConstant:
      return {FormatFieldValue(line, cell, cell.style->GetText())};
    case Source::kVerbatim:
      return {cell.style->GetText()};
    case Source::kSystem:
      return EvaluateSystemVariable(line, cell);
    case Source::kFields:
    case Source::kRowNumber:
      return {EvaluateFields(line, cell)};
    case Source::kTotal:
      return EvaluateTotal(line, cell);
  }
  return {};
}

CellValue CellEvaluator::EvaluateSystemVariable(const BandLine& line, BandCell& cell) {
  const bool countsPages =
      cell.systemField == SystemField::kPageOfTotal || cell.systemField == SystemField::kTotalPages;
  if (countsPages && options_.UsesPlaceholders()) {
    // The cell's own text stands in for the count. FormatFieldValue is passed by, so lastValue
    // keeps what it held.
    return {cell.style->GetText(), CellValue::Kind::kDeferred};
  }
  return {FormatFieldValue(line, cell, SystemVariableText(cell.systemField))};
}

Text CellEvaluator::SystemVariableText(SystemField variable) {
  // Both numbers are shifted by StartPage: with 10, page 2 of 5 prints as 第12/15页. The sums are
  // made in 64 bits so that a large StartPage cannot overflow.
  const int64_t page = int64_t{options_.StartPage} + position_.page;
  const int64_t pageCount = int64_t{options_.StartPage} + position_.pageCount;
  switch (variable) {
    case SystemField::kPageNumber:
      return Format("第%d页"_t, page);
    case SystemField::kPageOfTotal:
      return Format("第%d/%d页"_t, page, pageCount);
    case SystemField::kTotalPages:
      return Format("共%d页"_t, pageCount);
    case SystemField::kVoucherNumber:
      return VoucherNumber(page, pageCount);
    case SystemField::kTime:
      return TimeText(now_);
    case SystemField::kDate:
      return DateText(now_);
    case SystemField::kTimeAndDate:
      return FormatDateTime("hh:nn:ss yyyy-mm-dd"_t, now_);
    case SystemField::kDateAndTime:
      return DateTimeText(now_);
    case SystemField::kYear:
      return FormatDateTime("yyyy"_t, now_);
    case SystemField::kMonth:
      return FormatDateTime("mm"_t, now_);
    case SystemField::kDay:
      return FormatDateTime("dd"_t, now_);
    case SystemField::kRowsOnPage:
      return IntText(options_.FixRow ? std::max(options_.FixLineCount, 1) : position_.rowsOnPage);
    case SystemField::kRowNumberOnPage:
      // Each evaluation uses up a number, so evaluating a cell twice for a row would skip one.
      return IntText(nextRowNumber_++);
    case SystemField::kSplitKey:
      return bill_.key;
    case SystemField::kTotalRows:
      return IntText(data_.Detail().RecordCount());
    case SystemField::kUnknown:
      break;
  }
  return {};
}

Text CellEvaluator::VoucherNumber(int64_t page, int64_t pageCount) const {
  const Text number = ValueText(billNumber_);
  // The suffix needs a page count of at least 2: "A7" with page 1 and count 3 becomes "A7-1/3".
  if (!billNumber_.index || pageCount < 2) return number;
  return Format("%s-%d/%d"_t, number, page, pageCount);
}

Text CellEvaluator::EvaluateFields(const BandLine& line, BandCell& cell) {
  // Row 0 shows as 1. Without a current row, JoinedValue runs on a cell that has no fields and
  // gives an empty text.
  const bool isRowNumber = cell.source == Source::kRowNumber && position_.row;
  Text text =
      FormatFieldValue(line, cell, isRowNumber ? IntText(*position_.row + 1) : JoinedValue(cell));
  const int digit = cell.reference.digitIndex;
  // The digit is picked after formatting, so it belongs to the number as formatted; a text that is
  // not numeric is shown whole.
  if (digit == pqModel::kNoDigit || !vlUtils::IsNumeric(text)) return text;
  return pqUtils::MoneyDigit(text, digit, pqUtils::Digits::kArabic);
}

Text CellEvaluator::JoinedValue(const BandCell& cell) const {
  if (cell.fields.size() == 1) return ValueText(cell.fields.front());
  TextList values;
  for (const BoundField& field : cell.fields) values.push_back(ValueText(field));
  // With word wrap the values "A" and "B" stand on two lines; without it they run together as
  // "AB".
  return Join(values, cell.style->WordWrap() ? "\r\n"_t : Text());
}

Text CellEvaluator::ValueText(const BoundField& field) const {
  const bool isMaster = field.set == FieldKind::kMaster;
  // A detail field needs a current row; a master field reads the bill's own row and shows outside
  // the detail rows too.
  if (!field.index || (!isMaster && !position_.row)) return {};
  const pqClientDB::TpqClientDataSet& set = isMaster ? data_.Master() : data_.Detail();
  const int row = isMaster ? bill_.masterRow : *position_.row;
  // Most fields hold their texts as they are shown, and a copy of those is all it takes.
  if (field.showsStoredBytes && row >= 0 && row < set.RecordCount()) {
    return Text::FromGbk(set.BytesAt(row, *field.index).value_or(ByteView()));
  }
  return FieldValueText(set, row, *field.index);
}

CellValue CellEvaluator::EvaluateTotal(const BandLine& line, BandCell& cell) {
  const BoundField& field = cell.fields.front();
  switch (cell.reference.valueType) {
    case ValueType::kPageTotal:
    case ValueType::kPageTotalCapitals:
      return {FormatTotal(line, cell, PageTotal(field))};
    case ValueType::kRunningTotal:
    case ValueType::kRunningTotalCapitals:
      return {FormatTotal(line, cell, TotalToCurrentPage(field))};
    case ValueType::kGroupTotal:
      return {FormatTotal(line, cell, GroupPageTotal(field))};
    default:
      break;
  }

  const bool isShown = position_.showsGrandTotals || options_.ShowAllTotal;
  const bool isDeferred =
      !isShown && options_.UsesPlaceholders() && !position_.grandTotalsFollowOnSheet;
  // Before its page, it is summed only where it is deferred or the expressions of its line may read
  // it. Else the first page would wait for every row of the bill, and for the expression fields of
  // each.
  if (!isShown && !isDeferred && !line.hasExpressions) return {{}, CellValue::Kind::kHiddenTotal};
  // Formatted even when it stays hidden, because FormatFieldValue stores it where the expressions
  // of the line read it.
  Text total = FormatTotal(line, cell, GrandTotal(field));
  if (isShown) return {std::move(total)};
  if (isDeferred) return {std::move(total), CellValue::Kind::kDeferred};
  return {{}, CellValue::Kind::kHiddenTotal};
}

Total CellEvaluator::GrandTotal(const BoundField& field) {
  return Sum(field, bill_.grandTotalRows,
             bill_.isVoucher ? "凭证打印-凭证总计出错，"_t : "普通打印-总计出错，"_t);
}

Total CellEvaluator::PageTotal(const BoundField& field) {
  return Sum(field, position_.rowsSoFar, "普通打印-本页合计出错，"_t);
}

Total CellEvaluator::TotalToCurrentPage(const BoundField& field) {
  // Begins at the start of the running total, not of the page: with a start of 0 and a page range
  // of 20 to 30, the sum runs from 0 to 30.
  return Sum(field, {bill_.runningTotalStart, position_.rowsSoFar.end},
             "普通打印-到当前页合计出错，"_t);
}

Total CellEvaluator::GroupPageTotal(const BoundField& field) {
  // Takes all the rows of the bill, where PageTotal takes rowsSoFar.
  return Sum(field, bill_.rows, "分组打印-本页合计出错，"_t);
}

Total CellEvaluator::Sum(const BoundField& field, Range rows, const Text& failure) {
  // A field that the data lack gives an empty total instead of an error.
  if (!field.index) return {};
  return WithErrorPrefix<EPrepareError>(failure, [&] { return totals_->Sum(*field.index, rows); });
}

Text CellEvaluator::FormatTotal(const BandLine& line, BandCell& cell, const Total& total) {
  const bool isBareZero = IsJsonData() && vlUtils::IsZero(total.number);
  // An exact integer is printed from its own digits, since a double cannot hold every integer
  // above 2^53.
  Text digits = isBareZero      ? "0"_t
                : total.integer ? Text::FromUtf8(std::to_string(*total.integer))
                                : pqUtils::FloatToText(total.number);
  // Formatting comes first and the amount is read back from its text, so capitals agree with the
  // printed rounding: 2.346 formatted as 2.35 is spelt out as 2.35. A result that is not a number
  // is returned as it is.
  Text text = FormatFieldValue(line, cell, std::move(digits));
  const bool inCapitals = pqModel::IsInCapitals(cell.reference.valueType);
  if (cell.reference.digitIndex == pqModel::kNoDigit && !inCapitals) return text;
  const std::optional<double> amount = vlUtils::NumberOfText(text);
  if (!amount) return text;

  if (cell.reference.digitIndex != pqModel::kNoDigit) {
    return pqUtils::MoneyDigit(text, cell.reference.digitIndex,
                               inCapitals ? pqUtils::Digits::kChinese : pqUtils::Digits::kArabic);
  }
  return inCapitals ? pqUtils::MoneyToChinese(*amount) : text;
}

Text CellEvaluator::FormatFieldValue(const BandLine& line, BandCell& cell, Text value) {
  // Stored before the cell's own expression or format is applied. The reset keeps a result of an
  // earlier row from being read as this one's.
  if (line.hasExpressions) {
    cell.lastValue = value;
    cell.lastResult.reset();
  }
  const pqModel::TpqCell& style = *cell.style;
  // Wins over an expression, which is then not evaluated.
  if (style.NumberFormat() == pqModel::kChineseDate) return FormatDate(value);
  if (!cell.expression.IsEmpty()) return EvaluateCellExpression(line, cell);
  if (style.NumberFormat() == pqModel::kNoNumberFormat && !style.AccountTotal()) return value;

  return FormatNumberIn(value, style);
}

Text CellEvaluator::EvaluateCellExpression(const BandLine& line, BandCell& cell) {
  const ExpressionResult result =
      ApplyExpression(line, cell, [&](const Text& name) { return IdentifierValue(line, name); });
  // A text result skips the number format and leaves lastResult empty.
  if (const Text* text = std::get_if<Text>(&result)) return *text;
  // Kept as it was before formatting, so that other cells of the line can calculate with the full
  // result.
  cell.lastResult = std::get<double>(result);
  return FormatNumber(*cell.lastResult, *cell.style);
}

std::optional<Text> CellEvaluator::IdentifierValue(const BandLine& line, const Text& name) const {
  BoundField first = BindField(data_, FieldKind::kMaster, name);
  BoundField second = BindField(data_, FieldKind::kDetail, name);
  // Decides which set wins when both have the name: the detail set in a line with data fields,
  // else the master set. The other serves only when the first lacks the field.
  if (line.hasDataField) std::swap(first, second);
  if (!first.index && !second.index) return std::nullopt;
  return ValueText(first.index ? first : second);
}

}  // namespace pq::pqEngine
