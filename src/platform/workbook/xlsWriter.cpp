// An .xls file is one stream of records: the workbook's own, then those of each sheet.

#include "platform/workbook/compoundFile.h"
#include "platform/workbook/formatRecords.h"
#include "platform/workbook/sharedStrings.h"
#include "platform/workbook/workbook.h"

namespace pq::workbook {
namespace {

using enum RecordType;

enum class Section : uint16_t { kGlobals = 0x05, kWorksheet = 0x10 };

void BeginSection(RecordStream& out, Section section) {
  constexpr uint16_t kBiff8 = 0x0600;
  out.Begin(kBof).U16(kBiff8).U16(static_cast<uint16_t>(section));
  out.U16(/*build*/ 3515).U16(/*year*/ 1996).U32(/*history*/ 0).U32(/*oldest reader*/ 6);
}

void WritePageBreaks(RecordStream& out, const std::set<int>& rows) {
  if (rows.empty()) return;
  out.Begin(kHorizontalPageBreaks).U16(rows.size());
  for (const int row : rows) out.U16(row).U16(0).U16(kMaxColumns - 1);
}

void WritePageSetup(RecordStream& out, const PageSetup& page) {
  constexpr uint16_t kA4 = 9;
  constexpr uint16_t kPortrait = 0x0002;
  out.Begin(kLeftMargin).Double(page.leftMargin);
  out.Begin(kRightMargin).Double(page.rightMargin);
  out.Begin(kTopMargin).Double(page.topMargin);
  out.Begin(kBottomMargin).Double(page.bottomMargin);
  out.Begin(kSetup).U16(kA4).U16(/*percent*/ 100).U16(/*first page*/ 1).U16(1).U16(1);
  out.U16(page.landscape ? 0 : kPortrait).U16(/*dpi*/ 600).U16(600);
  out.Double(/*header margin*/ 0).Double(/*footer margin*/ 0).U16(/*copies*/ 1);
}

void WriteColumns(RecordStream& out, const Sheet& sheet) {
  constexpr uint16_t kSetByUser = 0x0002;
  out.Begin(kDefColWidth).U16(sheet.DefaultColumnWidth);
  for (const auto& [column, width] : sheet.ColumnWidths()) {
    out.Begin(kColInfo).U16(column).U16(column).U16(width).U16(XfIndex(FormatId::kDefault));
    out.U16(kSetByUser).U16(0);
  }
}

void WriteRow(RecordStream& out, size_t index, const Row& row) {
  constexpr int kUsualHeight = 255;
  constexpr uint16_t kAlwaysSet = 0x0100;
  constexpr uint16_t kFixedHeight = 0x0040;
  if (row.cells.empty() && !row.height) return;
  const int first = row.cells.empty() ? 0 : row.cells.front().column;
  const int end = row.cells.empty() ? 0 : row.cells.back().column + 1;
  out.Begin(kRow).U16(index).U16(first).U16(end).U16(row.height.value_or(kUsualHeight)).U32(0);
  out.U16(kAlwaysSet | (row.height ? kFixedHeight : 0)).U16(XfIndex(FormatId::kDefault));
}

void WriteCell(RecordStream& out, size_t row, const Cell& cell, SharedStrings& strings) {
  const double* number = std::get_if<double>(&cell.value);
  const Text* text = std::get_if<Text>(&cell.value);
  out.Begin(number ? kNumber : text ? kLabelSst : kBlank);
  out.U16(row).U16(cell.column).U16(XfIndex(cell.format));
  if (number) out.Double(*number);
  if (text) out.U32(strings.Use(*text));
}

// Rows come in blocks: first their descriptions, then their cells.
void WriteGrid(RecordStream& out, const Sheet& sheet, SharedStrings& strings) {
  constexpr size_t kRowsPerBlock = 32;
  const std::vector<Row>& rows = sheet.Rows();
  out.Begin(kDimensions).U32(0).U32(rows.size()).U16(0).U16(sheet.ColumnCount()).U16(0);
  for (size_t first = 0; first < rows.size(); first += kRowsPerBlock) {
    const size_t end = std::min(first + kRowsPerBlock, rows.size());
    for (size_t row = first; row < end; ++row) WriteRow(out, row, rows[row]);
    for (size_t row = first; row < end; ++row) {
      for (const Cell& cell : rows[row].cells) WriteCell(out, row, cell, strings);
    }
  }
}

void WriteMergedBlocks(RecordStream& out, std::span<const Rect> blocks) {
  constexpr size_t kBlocksPerRecord = 1026;
  while (!blocks.empty()) {
    const size_t count = std::min(blocks.size(), kBlocksPerRecord);
    out.Begin(kMergeCells).U16(count);
    for (const Rect& block : blocks.first(count)) {
      out.U16(block.top).U16(block.bottom - 1).U16(block.left).U16(block.right - 1);
    }
    blocks = blocks.subspan(count);
  }
}

void WriteSheet(RecordStream& out, const Sheet& sheet, SharedStrings& strings) {
  constexpr uint16_t kUsualOptions = 0x04C1;
  constexpr uint16_t kUsualView = 0x00B6;
  constexpr uint16_t kSelectedAndShown = 0x0600;
  const bool isFirst = out.Size() == 0;
  BeginSection(out, Section::kWorksheet);
  out.Begin(kWsBool).U16(kUsualOptions);
  WritePageBreaks(out, sheet.PageBreaks());
  if (sheet.Page) WritePageSetup(out, *sheet.Page);
  WriteColumns(out, sheet);
  WriteGrid(out, sheet, strings);
  out.Begin(kWindow2).U16(kUsualView | (isFirst ? kSelectedAndShown : 0));
  out.U32(/*scrolled to*/ 0).U32(/*grid colour*/ 64).U32(/*zooms*/ 0).U32(0);
  WriteMergedBlocks(out, sheet.MergedBlocks());
  out.Begin(kEof);
}

void WriteWindow(RecordStream& out) {
  constexpr uint16_t kScrollBarsAndTabs = 0x0038;
  out.Begin(kWindow1).U16(0).U16(0).U16(/*width*/ 16000).U16(/*height*/ 10000);
  out.U16(kScrollBarsAndTabs).U16(/*active sheet*/ 0).U16(/*first tab*/ 0).U16(/*selected*/ 1);
  out.U16(/*thousandths of the width for the tabs*/ 600);
}

// `sheetStarts` count from the end of what this writes.
RecordStream Globals(const Workbook& book, const std::vector<size_t>& sheetStarts,
                     const SharedStrings& strings) {
  constexpr uint16_t kUtf16CodePage = 1200;
  RecordStream out;
  BeginSection(out, Section::kGlobals);
  out.Begin(kCodePage).U16(kUtf16CodePage);
  WriteWindow(out);
  out.Begin(kDate1904).U16(false);
  WriteFormats(out, book);
  std::vector<size_t> startFields;
  for (const Sheet& sheet : book.Sheets()) {
    startFields.push_back(out.Begin(kBoundSheet).Size());
    out.U32(0).U16(/*a visible worksheet*/ 0).ShortString(sheet.Name());
  }
  strings.Write(out);
  out.Begin(kEof);
  for (size_t i = 0; i < startFields.size(); ++i) {
    out.PatchU32(startFields[i], out.Size() + sheetStarts[i]);
  }
  return out;
}

}  // namespace

Bytes ToXls(const Workbook& book) {
  Assert(!book.Sheets().empty());
  SharedStrings strings;
  RecordStream sheets;
  std::vector<size_t> sheetStarts;
  for (const Sheet& sheet : book.Sheets()) {
    sheetStarts.push_back(sheets.Size());
    WriteSheet(sheets, sheet, strings);
  }
  const RecordStream globals = Globals(book, sheetStarts, strings);
  return MakeCompoundFile("Workbook", {globals.Content(), sheets.Content()});
}

}  // namespace pq::workbook
