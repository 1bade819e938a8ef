/*
 * Holds a workbook's content within the limits of an .xls file. Too many rows, columns, sheets,
 * fonts or formats and too long texts throw ETooLarge, while sizes of columns, rows and fonts are
 * clamped. A sheet grows as its cells are touched, and equal formats share one id, which is their
 * position in the list.
 */
#include "platform/workbook/workbook.h"

namespace pq::workbook {
namespace {

constexpr int kMaxColumnWidth = 255 * 256;
constexpr int kMaxRowHeight = 409 * 20;
constexpr int kMaxFontPoints = 409;
constexpr size_t kMaxNameSize = 31;
constexpr int kMaxShownDecimals = 30;
constexpr size_t kMaxSheets = 65535;

// The number of the day that never was. From then on day numbers count from kDayZero.
constexpr int kFalseLeapDay = 60;

void CheckLength(const Text& text, int row, int column) {
  // The limit counts UTF-16 units, but the conversion runs only when Size exceeds it.
  if (text.Size() <= kMaxTextLength || text.ToUtf16().size() <= kMaxTextLength) return;
  throw ETooLarge(Format("第 %d 行第 %d 列的内容过长，一个单元格最多容纳 %d 个字符"_t, row + 1,
                         column + 1, kMaxTextLength));
}

void FitToFile(CellFormat& format) {
  Font& font = format.font;
  font.name = font.name.IsEmpty() ? Font().name : font.name.Truncated(kMaxNameSize);
  font.points = std::clamp(font.points, 1, kMaxFontPoints);
  format.number.decimals = std::clamp(format.number.decimals, 0, kMaxShownDecimals);
}

}  // namespace

std::optional<int> DayNumber(DateTime date) {
  const int days = static_cast<int>((DayOf(date) - kDayZero).count());
  // 61 days after kDayZero give 61, but 60 give 59, so the number 60 is not produced. One day
  // gives 0, which is no valid number.
  const int number = days > kFalseLeapDay ? days : days - 1;
  if (number < 1) return std::nullopt;
  return number;
}

DateTime DateOfDayNumber(int number) {
  // The reverse shift: 59 gives 60 days. The false day 60 gives the same date as 61.
  return kDayZero + std::chrono::days(number > kFalseLeapDay ? number : number + 1);
}

Row& Sheet::UseRow(int row) {
  Assert(row >= 0);
  if (row >= kMaxRows) throw ETooLarge(Format("内容过多，一个工作表最多容纳 %d 行"_t, kMaxRows));
  if (row >= std::ssize(rows_)) rows_.resize(row + 1);
  return rows_[row];
}

void Sheet::UseColumn(int column) {
  Assert(column >= 0);
  if (column >= kMaxColumns) {
    throw ETooLarge(Format("内容过多，一个工作表最多容纳 %d 列"_t, kMaxColumns));
  }
  columnCount_ = std::max(columnCount_, column + 1);
}

void Sheet::SetCell(int row, int column, Value value, FormatId format) {
  if (const Text* text = std::get_if<Text>(&value)) CheckLength(*text, row, column);
  UseColumn(column);
  std::vector<Cell>& cells = UseRow(row).cells;
  // Keeps the cells sorted by column, on which the HTML writer relies. An existing cell is
  // overwritten.
  auto place = std::ranges::lower_bound(cells, column, {}, &Cell::column);
  if (place == cells.end() || place->column != column) place = cells.emplace(place);
  *place = {column, format, std::move(value)};
}

void Sheet::Merge(const Rect& block) {
  Assert(!block.IsEmpty() && block.left >= 0 && block.top >= 0);
  // The right and bottom edges are exclusive, so the last column and row are one less. Using them
  // makes the sheet large enough for the block.
  UseColumn(block.right - 1);
  UseRow(block.bottom - 1);
  mergedBlocks_.push_back(block);
}

void Sheet::SetColumnWidth(int column, int64_t width) {
  UseColumn(column);
  // Clamped while still 64 bits wide, so that a huge width cannot wrap around in the cast.
  columnWidths_[column] = static_cast<int>(std::clamp<int64_t>(width, 0, kMaxColumnWidth));
}

void Sheet::SetRowHeight(int row, int64_t height) {
  // The file has no height 0.
  UseRow(row).height = static_cast<int>(std::clamp<int64_t>(height, 2, kMaxRowHeight));
}

void Sheet::BreakPageBefore(int row) {
  // Row 0 has no page before it. Breaks there, out of range or beyond the limit are dropped
  // without an error.
  if (row > 0 && row < kMaxRows && pageBreaks_.size() < kMaxPageBreaks) pageBreaks_.insert(row);
}

// This makes the default font the first font and its format id 0. Both writers take the first font
// without checking for an empty list.
Workbook::Workbook(const Font& defaultFont) { AddFormat({.font = defaultFont}); }

FormatId Workbook::AddFormat(CellFormat format) {
  // Comes before the lookup, so that formats which are equal once clamped, such as 409 and 500
  // points, share an id.
  FitToFile(format);
  if (const auto known = formatIds_.find(format); known != formatIds_.end()) return known->second;
  if (formats_.size() == kMaxFormats) {
    throw ETooLarge(Format("格式过多，一个工作簿最多容纳 %d 种单元格格式"_t, kMaxFormats));
  }
  if (std::ranges::find(fonts_, format.font) == fonts_.end()) {
    if (fonts_.size() == kMaxFonts) {
      throw ETooLarge(Format("格式过多，一个工作簿最多容纳 %d 种字体"_t, kMaxFonts));
    }
    fonts_.push_back(format.font);
  }
  const auto id = static_cast<FormatId>(formats_.size());
  formats_.push_back(format);
  // The format is moved from only here, after its copy is in the list.
  formatIds_.emplace(std::move(format), id);
  return id;
}

Sheet& Workbook::AddSheet(const Text& name) {
  Assert(!name.IsEmpty() && name.ToUtf16().size() <= kMaxNameSize);
  if (sheets_.size() == kMaxSheets) {
    throw ETooLarge(Format("内容过多，一个工作簿最多容纳 %d 个工作表"_t, kMaxSheets));
  }
  return sheets_.emplace_back(name);
}

}  // namespace pq::workbook
