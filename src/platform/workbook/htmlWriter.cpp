// A workbook as a web page: a style class for each format and a table for each sheet.

#include <fmt/format.h>

#include <numeric>

#include "platform/text/numbers.h"
#include "platform/workbook/workbook.h"

namespace pq::workbook {
namespace {

// An inch has 1440 twips and 96 CSS pixels, and 1440 / 96 = 15.
constexpr int kTwipsPerPixel = 15;

// Going byte by byte is correct for UTF-8: the bytes of a longer character are all 0x80 or above
// and cannot match one of these signs.
std::string HtmlText(const Text& text) {
  std::string html;
  for (const char byte : text.ToUtf8()) {
    switch (byte) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += byte;
    }
  }
  return html;
}

// No ASCII sign stands as it is, so a name can end neither its quotes nor the style element.
std::string CssString(const Text& text) {
  std::string css = "\"";
  for (const unsigned char byte : text.ToUtf8()) {
    // Setting bit 0x20 turns a capital letter into its small one, so one range covers both cases.
    const bool isLetter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
    if (isLetter || byte == ' ' || byte >= 0x80) {
      css += static_cast<char>(byte);
    } else {
      // The space ends the escape. Without it a following letter from a to f would count as
      // another hex digit: "1a" becomes "\31 a".
      css += fmt::format("\\{:x} ", byte);
    }
  }
  return css + '"';
}

std::string CssColor(PaletteColor index) {
  const Color color = Palette()[static_cast<size_t>(index)];
  return fmt::format("#{:02x}{:02x}{:02x}", color.Red(), color.Green(), color.Blue());
}

std::string FontCss(const Font& font) {
  std::string css = fmt::format("font:{}{}{}pt/1 {},serif;color:{};", font.italic ? "italic " : "",
                                font.bold ? "bold " : "", font.points, CssString(font.name),
                                CssColor(font.color));
  // With neither line the property would have an empty value, so it is left out.
  if (font.underline || font.strikeOut) {
    css += fmt::format("text-decoration:{}{};", font.underline ? " underline" : "",
                       font.strikeOut ? " line-through" : "");
  }
  return css;
}

std::string AlignmentCss(const CellFormat& format) {
  // Both tables are indexed by the enumerators' numbers and must keep their order. kGeneral adds
  // no text-align, which leaves numbers to the "number" class.
  constexpr const char* kHorizontal[] = {"", "text-align:left;", "text-align:center;",
                                         "text-align:right;"};
  constexpr const char* kVertical[] = {"top", "middle", "bottom"};
  return fmt::format(
      "{}vertical-align:{};white-space:{};", kHorizontal[static_cast<int>(format.horzAlign)],
      kVertical[static_cast<int>(format.vertAlign)], format.wrap ? "pre-wrap" : "pre");
}

// Styles that CSS lacks get a similar one. The default serves kThin; kNone does not get here,
// since BorderCss returns before the call.
const char* LineCss(LineStyle style) {
  switch (style) {
    case LineStyle::kMedium:
      return "2px solid";
    case LineStyle::kDashed:
    case LineStyle::kThinDashDot:
      return "1px dashed";
    case LineStyle::kDotted:
      return "1px dotted";
    case LineStyle::kMediumDashDotDot:
      return "2px dashed";
    default:
      return "1px solid";
  }
}

std::string BorderCss(const char* side, const Border& border) {
  if (border.style == LineStyle::kNone) return {};
  return fmt::format("border-{}:{} {};", side, LineCss(border.style), CssColor(border.color));
}

// A gradient towards one corner changes its colour along the diagonal between two others.
std::string DiagonalCss(const char* corner) {
  return fmt::format(
      "linear-gradient(to {},transparent calc(50% - 1px),#000,transparent calc(50% + 1px))",
      corner);
}

std::string BackgroundCss(const CellFormat& format) {
  std::string css;
  if (format.fill != PaletteColor::kWhite) css = "background-color:" + CssColor(format.fill) + ';';
  std::vector<std::string> diagonals;
  // The line from the top left to the bottom right lies across the way to the top right, so the
  // gradient heads there. The other line is the mirror image.
  if (format.diagonalDown) diagonals.push_back(DiagonalCss("top right"));
  if (format.diagonalUp) diagonals.push_back(DiagonalCss("top left"));
  if (!diagonals.empty()) css += fmt::format("background-image:{};", fmt::join(diagonals, ","));
  return css;
}

std::string FormatCss(const CellFormat& format) {
  return FontCss(format.font) + AlignmentCss(format) + BorderCss("left", format.left) +
         BorderCss("top", format.top) + BorderCss("right", format.right) +
         BorderCss("bottom", format.bottom) + BackgroundCss(format);
}

Text NumberText(double value, const NumberFormat& format) {
  constexpr double kLastDayNumber = 2958465;  // 9999-12-31
  switch (format.kind) {
    case NumberFormat::Kind::kFixed:
      return FixedText(value, format.decimals);
    case NumberFormat::Kind::kThousands:
      return ThousandsText(value, format.decimals);
    case NumberFormat::Kind::kDate:
      // The range is tested before the conversion to int, which is undefined for a double that
      // does not fit. A fraction, the time of day, is cut off. Numbers outside the range are shown
      // as plain numbers.
      if (value >= 1 && value <= kLastDayNumber) {
        return FormatDateTime("yyyy-m-d"_t, DateOfDayNumber(static_cast<int>(value)));
      }
      [[fallthrough]];
    default:
      return FloatText(value);
  }
}

// Writes one sheet as a table. The rows must be written from top to bottom, because a merged block
// is noted in coveredUntil_ when its top left cell is written, and later columns and rows consult
// that to leave out the cells it covers.
class TableWriter {
 public:
  TableWriter(Bytes& html, const Workbook& book, const Sheet& sheet)
      : html_(html), book_(book), sheet_(sheet), coveredUntil_(sheet.ColumnCount()) {
    for (const Rect& block : sheet.MergedBlocks()) blocks_[{block.top, block.left}] = block;
  }

  void Write() {
    // The sum of the columns is given as the table's width because the fixed layout in the style
    // sheet needs a width other than auto.
    const std::vector<int> widths = ColumnPixels();
    html_ += fmt::format("<table style=\"width:{}px\">\n<colgroup>",
                         std::accumulate(widths.begin(), widths.end(), 0));
    for (const int width : widths) html_ += fmt::format("<col style=\"width:{}px\">", width);
    html_ += "</colgroup>\n";
    for (int row = 0; row < std::ssize(sheet_.Rows()); ++row) WriteRow(row);
    html_ += "</table>\n";
  }

 private:
  // Default widths count digits, and those set for a column count 1/256 of a digit. At 10 points a
  // digit has (20 + 1) / 3 = 7 pixels, so a width of 2560 gives 2560 * 7 / 256 = 70. Each column
  // with a width is within the vector, since SetColumnWidth extends the column count.
  std::vector<int> ColumnPixels() const {
    // A digit is half an em wide.
    const int digit = (book_.Fonts().front().points * 2 + 1) / 3;
    std::vector<int> pixels(sheet_.ColumnCount(), sheet_.DefaultColumnWidth * digit);
    for (const auto& [column, width] : sheet_.ColumnWidths()) pixels[column] = width * digit / 256;
    return pixels;
  }

  void WriteRow(int index) {
    const Row& row = sheet_.Rows()[index];
    html_ += sheet_.PageBreaks().contains(index) ? "<tr class=\"page\"" : "<tr";
    if (row.height) html_ += fmt::format(" style=\"height:{}px\"", *row.height / kTwipsPerPixel);
    html_ += '>';
    auto next = row.cells.begin();
    for (int column = 0; column < sheet_.ColumnCount(); ++column) {
      // The cells are sorted by column and may have gaps, so `next` moves on only when its column
      // is reached. This has to happen before the test for covered columns: a cell hidden under a
      // block would otherwise hold `next` back and leave the rest of the row empty.
      const Cell* cell = next != row.cells.end() && next->column == column ? &*next++ : nullptr;
      if (index < coveredUntil_[column]) continue;
      html_ += "<td";
      if (const auto block = blocks_.find({index, column}); block != blocks_.end()) {
        Span(block->second);
      }
      // The start tag is still open here for the span attributes, so either branch has to supply
      // its closing sign.
      html_ += cell ? ClassAndContent(*cell) : ">";
      html_ += "</td>";
    }
    html_ += "</tr>\n";
  }

  void Span(const Rect& block) {
    if (block.Width() > 1) html_ += fmt::format(" colspan=\"{}\"", block.Width());
    if (block.Height() > 1) html_ += fmt::format(" rowspan=\"{}\"", block.Height());
    // The right and bottom edges lie outside the block. For rows 2 and 3 of columns 1 and 2,
    // bottom is 4: both columns get 4, so column 2 of row 2 and both columns of row 3 are left
    // out, and row 4 has cells again.
    std::fill_n(coveredUntil_.begin() + block.left, block.Width(), block.bottom);
  }

  // A cell with neither a number nor a text still gets its class, so that its borders and fill
  // show.
  std::string ClassAndContent(const Cell& cell) const {
    const auto id = static_cast<size_t>(cell.format);
    if (const double* number = std::get_if<double>(&cell.value)) {
      return fmt::format(" class=\"number f{}\">{}", id,
                         HtmlText(NumberText(*number, book_.Formats().at(id).number)));
    }
    const Text* text = std::get_if<Text>(&cell.value);
    return fmt::format(" class=\"f{}\">{}", id, text ? HtmlText(*text) : "");
  }

  Bytes& html_;
  const Workbook& book_;
  const Sheet& sheet_;
  std::map<std::pair<int, int>, Rect> blocks_;  // By the row and column of the top left cell.
  std::vector<int> coveredUntil_;  // By column: the first row below the last block written there.
};

}  // namespace

Bytes ToHtml(const Workbook& book) {
  // Doubled braces stand for single ones in the format string. The rule for "table+h2" starts a
  // new page for each sheet after the first, whose heading follows no table.
  Bytes html = fmt::format(R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>{}</title>
<style>
table{{border-collapse:collapse;table-layout:fixed}}
td{{padding:0 2px;overflow:hidden;overflow-wrap:anywhere}}
h2{{font-size:10pt}}
.number{{text-align:right}}
.page,table+h2{{break-before:page}}
)",
                           book.Sheets().empty() ? "" : HtmlText(book.Sheets().front().Name()));
  // These classes come after ".number" and weigh the same, so an alignment set in the format wins
  // over the right alignment of numbers. The class number is the format's id, as ClassAndContent
  // writes it.
  for (size_t id = 0; id < book.Formats().size(); ++id) {
    html += fmt::format(".f{}{{{}}}\n", id, FormatCss(book.Formats()[id]));
  }
  html += "</style>\n</head>\n<body>\n";
  for (const Sheet& sheet : book.Sheets()) {
    if (book.Sheets().size() > 1) html += "<h2>" + HtmlText(sheet.Name()) + "</h2>\n";
    TableWriter(html, book, sheet).Write();
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace pq::workbook
