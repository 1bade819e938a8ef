// A workbook in memory, and the two kinds of file that it can become.
//
// It takes only what an .xls file can hold. Content beyond that is refused with ETooLarge, so that
// none is lost unnoticed; a size beyond it is brought to the nearest that can be stored.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "platform/core/exception.h"
#include "platform/text/dateTime.h"
#include "platform/workbook/cellFormat.h"

namespace pq::workbook {

inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;
inline constexpr size_t kMaxTextLength = 32767;  // Characters in one cell.
inline constexpr size_t kMaxFormats = 4000;
inline constexpr size_t kMaxFonts = 500;
inline constexpr size_t kMaxPageBreaks = 1026;  // On one sheet.

PQ_EXCEPTION(ETooLarge, Exception);

// A position in Workbook::Formats().
enum class FormatId : uint16_t { kDefault };

using Blank = std::monostate;
using Value = std::variant<Blank, double, Text>;

// A date as a sheet counts it: 1900-01-01 is day 1, and there is a 29 February 1900. Nothing for an
// earlier day, which no sheet can show.
std::optional<int> DayNumber(DateTime date);
DateTime DateOfDayNumber(int number);

struct Cell {
  int column = 0;
  FormatId format = FormatId::kDefault;
  Value value;
};

struct Row {
  std::optional<int> height;  // Twentieths of a point; without one the row fits its texts.
  std::vector<Cell> cells;    // From left to right.
};

// For A4 paper, without room for a header or footer. Margins are in inches.
struct PageSetup {
  double leftMargin = 0;
  double topMargin = 0;
  double rightMargin = 0;
  double bottomMargin = 0;
  bool landscape = false;
};

// Rows and columns count from 0. In a Rect of cells, x is the column and y the row.
class Sheet {
 public:
  explicit Sheet(Text name) : name_(std::move(name)) {}

  int DefaultColumnWidth = 8;  // Characters.
  std::optional<PageSetup> Page;

  void SetCell(int row, int column, Value value, FormatId format = FormatId::kDefault);
  // The block must not meet an earlier one. It shows the value of its top left cell.
  void Merge(const Rect& block);
  // In 1/256 of the width of a digit in the workbook's default font.
  void SetColumnWidth(int column, int64_t width);
  void SetRowHeight(int row, int64_t height);
  // Past kMaxPageBreaks the breaks are left to the program that prints the sheet.
  void BreakPageBefore(int row);

  const Text& Name() const { return name_; }
  // Both reach as far as anything has been set.
  const std::vector<Row>& Rows() const { return rows_; }
  int ColumnCount() const { return columnCount_; }
  const std::vector<Rect>& MergedBlocks() const { return mergedBlocks_; }
  const std::map<int, int>& ColumnWidths() const { return columnWidths_; }
  const std::set<int>& PageBreaks() const { return pageBreaks_; }

 private:
  Row& UseRow(int row);
  void UseColumn(int column);

  Text name_;
  std::vector<Row> rows_;
  int columnCount_ = 0;
  std::vector<Rect> mergedBlocks_;
  std::map<int, int> columnWidths_;
  std::set<int> pageBreaks_;
};

class Workbook {
 public:
  explicit Workbook(const Font& defaultFont = {});

  // Equal formats get the same id.
  FormatId AddFormat(CellFormat format);
  // The name must be new, and have 1 to 31 characters. The sheet lives as long as the workbook.
  Sheet& AddSheet(const Text& name);

  const std::deque<Sheet>& Sheets() const { return sheets_; }
  const std::vector<CellFormat>& Formats() const { return formats_; }
  // The different fonts of the formats, the default one first.
  const std::vector<Font>& Fonts() const { return fonts_; }

 private:
  std::deque<Sheet> sheets_;
  std::vector<CellFormat> formats_;
  std::map<CellFormat, FormatId> formatIds_;
  std::vector<Font> fonts_;
};

// An Excel 97-2003 file. The workbook must have a sheet.
Bytes ToXls(const Workbook& book);
// A web page in UTF-8, with a table for each sheet.
Bytes ToHtml(const Workbook& book);

}  // namespace pq::workbook
