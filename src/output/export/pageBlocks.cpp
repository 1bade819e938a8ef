/*
 * Translates the cells of one page into formatted blocks in pixels, plus the edges from which a
 * grid can be built. BlocksOfPage collects the cells to be drawn and walks them in order, noting
 * the sides of each and cutting it back where a later cell is in its way. What is left of a cell
 * becomes a block, whose format goes into the workbook so that the block holds only its id. Apart
 * from those formats, nothing is kept from one page to the next.
 */
#include "output/export/pageBlocks.h"

#include "foundation/vlUtils.h"
#include "model/model.h"
#include "output/export/exportValues.h"

namespace pq::pqOutput {
namespace {

using pqModel::Side;
using pqModel::TpqCell;
using workbook::LineStyle;
using workbook::NearestColor;

// Width matters for solid lines only: 1 is thin and any other width is medium.
LineStyle BorderStyle(const pqModel::CellBorder& border) {
  switch (border.style) {
    case canvas::PenStyle::kSolid:
      return border.width == 1 ? LineStyle::kThin : LineStyle::kMedium;
    case canvas::PenStyle::kDash:
      return LineStyle::kDashed;
    case canvas::PenStyle::kDot:
      return LineStyle::kDotted;
    case canvas::PenStyle::kDashDot:
      return LineStyle::kThinDashDot;
    case canvas::PenStyle::kDashDotDot:
      return LineStyle::kMediumDashDotDot;
  }
  // Reached only by a pen style without a case above, which then draws no line.
  return LineStyle::kNone;
}

workbook::HorzAlign HorzAlignOf(const TpqCell& cell) {
  if (cell.GetHorzAlign() == canvas::HorzAlign::kCenter) return workbook::HorzAlign::kCenter;
  if (cell.GetHorzAlign() == canvas::HorzAlign::kRight) return workbook::HorzAlign::kRight;
  return workbook::HorzAlign::kLeft;
}

workbook::VertAlign VertAlignOf(const TpqCell& cell) {
  if (cell.GetVertAlign() == canvas::VertAlign::kCenter) return workbook::VertAlign::kCenter;
  if (cell.GetVertAlign() == canvas::VertAlign::kBottom) return workbook::VertAlign::kBottom;
  return workbook::VertAlign::kTop;
}

workbook::Font FontOf(const TpqCell& cell) {
  const canvas::LogFont& font = cell.GetLogFont();
  // A height of 0 names no size, so the size of a default LogFont is taken instead.
  return {.name = font.faceName,
          .points = font.height == 0 ? canvas::LogFont().PointSize() : font.PointSize(),
          .bold = font.IsBold(),
          .italic = font.italic != 0,
          .underline = font.underline != 0,
          .strikeOut = font.strikeOut != 0,
          .charSet = font.charSet,
          .color = NearestColor(cell.TextColor())};
}

workbook::CellFormat FormatOf(const TpqCell& cell, const pqModel::PrintOptions& print) {
  // A hidden side gets the default border, and so does every side when the page prints no grid
  // lines, whatever style and colour the cell holds.
  const auto border = [&](Side side) -> workbook::Border {
    const pqModel::CellBorder& drawn = cell.Border(side);
    if (!drawn.visible || !print.PrintGridLine) return {};
    return {BorderStyle(drawn), NearestColor(drawn.color)};
  };
  // Text wraps only where the cell and the page's print options both ask for it. Diagonals() is a
  // set of bits, so a cell can have both diagonals at once.
  return {.font = FontOf(cell),
          .horzAlign = HorzAlignOf(cell),
          .vertAlign = VertAlignOf(cell),
          .wrap = cell.WordWrap() && print.WordWrap,
          .left = border(Side::kLeft),
          .top = border(Side::kTop),
          .right = border(Side::kRight),
          .bottom = border(Side::kBottom),
          .diagonalDown = (cell.Diagonals() & pqModel::kLeftDiagonal1) != 0,
          .diagonalUp = (cell.Diagonals() & pqModel::kRightDiagonal1) != 0,
          .fill = NearestColor(cell.CellColor())};
}

// Shows the number as it is printed: 1,234.50 and not 1234.5.
workbook::NumberFormat FormatAsPrinted(const Text& number) {
  using Kind = workbook::NumberFormat::Kind;
  // Must come first: a number such as 1.5E+10 has a point too and would be taken for a fixed one
  // below.
  if (HasExponent(number)) return {};
  // Asked before the point, because 1,234.50 has both and would lose its separators as a fixed
  // number.
  if (number.Contains(',')) return {Kind::kThousands, DecimalsOf(number)};
  if (number.Contains('.')) return {Kind::kFixed, DecimalsOf(number)};
  return {};
}

Block BlockOf(const TpqCell& cell, const Rect& rect, const pqModel::PrintOptions& print,
              workbook::Workbook& book) {
  const Text& text = cell.GetText();
  workbook::CellFormat format = FormatOf(cell, print);
  workbook::Value value;
  if (IsExportNumber(text)) {
    value = vlUtils::NumberOfText(text).value_or(0);
    format.number = FormatAsPrinted(text);
  } else {
    // A sheet breaks lines at line feeds only.
    value = text.IsEmpty() ? " "_t : Join(text.Lines(), "\n"_t);
  }
  return {rect, std::move(value), book.AddFormat(std::move(format))};
}

// In line and cell order, so from the top down.
std::vector<const TpqCell*> PaintedCells(const pqModel::TpqModel& page) {
  // The pointers lead into the page's own lines and hold only as long as the page keeps them.
  std::vector<const TpqCell*> cells;
  for (const auto& line : page.Lines()) {
    for (const auto& cell : line->Cells()) {
      // A cell that has a master, or whose rectangle is empty, gives neither a block nor edges.
      if (!cell->HasMaster() && !cell->CellRect().IsEmpty()) cells.push_back(cell.get());
    }
  }
  return cells;
}

// Sides that coincide count as enclosed, so of two cells with the same rectangle RoomBeside drops
// the earlier.
bool Encloses(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Merged blocks that overlap would spoil the file, so a cell ends above a later one that it meets.
// Nothing is left of a cell that has a later one wholly inside.
Rect RoomBeside(const Rect& rect, std::span<const TpqCell* const> laterCells) {
  Rect room = rect;
  for (const TpqCell* cell : laterCells) {
    const Rect& later = cell->CellRect();
    // Since the cells come from the top down, none after this one can reach into the rectangle.
    if (later.top >= rect.bottom) break;
    // Compared with the whole rectangle and not with the room, so an enclosed cell still counts
    // after an earlier cut.
    if (Encloses(rect, later)) return {};
    // A cell from 0 to 60 that meets a later one starting at 40 keeps 0 to 40. If the later one
    // starts at the same height, no height is left and BlocksOfPage makes no block.
    if (room.Intersects(later)) room.bottom = later.top;
  }
  return room;
}

workbook::PageSetup SetupOf(const pqModel::PageSettings& page) {
  // Sheets hold their margins in inches, and refuse 49 or more.
  constexpr double kMillimetresPerInch = 25.4;
  // 254 mm become 10 inches; a negative margin becomes 0, and one above 1219.2 mm is cut to 48
  // inches.
  const auto margin = [](int millimetres) {
    return std::clamp(millimetres / kMillimetresPerInch, 0.0, 48.0);
  };
  return {margin(page.LeftMarginMM), margin(page.TopMarginMM), margin(page.RightMarginMM),
          margin(page.BottomMarginMM), page.IsLandscape()};
}

}  // namespace

PageBlocks BlocksOfPage(const pqModel::TpqModel& page, workbook::Workbook& book) {
  const std::vector<const TpqCell*> cells = PaintedCells(page);
  std::vector<Block> blocks;
  blocks.reserve(cells.size());
  // Sets sort the positions and drop repeats, as the binary search for a block's row and column
  // requires.
  std::set<int> columnEdges;
  std::set<int> rowEdges;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Rect& rect = cells[i]->CellRect();
    // Taken from the full rectangle, even if the cell is cut or dropped. The bottom of a cut block
    // is the top of a later cell, which adds that edge in its own turn, so each side of a block
    // can be found among the edges.
    columnEdges.insert({rect.left, rect.right});
    rowEdges.insert({rect.top, rect.bottom});
    // Only later cells are passed, so the earlier of two that meet gives way. For the last cell
    // the span is empty and the rectangle stays whole.
    const Rect room = RoomBeside(rect, std::span(cells).subspan(i + 1));
    if (!room.IsEmpty()) blocks.push_back(BlockOf(*cells[i], room, page.Print, book));
  }
  return {.blocks = std::move(blocks),
          .columnEdges = Edges(columnEdges.begin(), columnEdges.end()),
          .rowEdges = Edges(rowEdges.begin(), rowEdges.end()),
          .setup = SetupOf(page.Page),
          .isNewTable = page.Print.NewTable};
}

}  // namespace pq::pqOutput
