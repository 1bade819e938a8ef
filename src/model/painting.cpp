// Drawing cells and pages.

#include "foundation/vlUtils.h"
#include "model/coordinates.h"
#include "model/lineKindColor.h"
#include "model/model.h"
#include "platform/files/files.h"

namespace pq::pqModel {
namespace {

using canvas::Canvas;
using canvas::Pen;

constexpr Color kGridColor = Color::Rgb(192, 192, 192);
constexpr Color kMarginMarkColor = Color::Rgb(128, 128, 128);
constexpr int kMarginMarkLength = 25;

// What the cell's black lines are drawn in.
Color Ink(const TpqCell& cell, PaintMode mode) {
  return mode == PaintMode::kDesign && cell.Line() ? LineKindColor(cell.Line()->Kind) : kBlack;
}

// Left and top, the grid is drawn by the neighbour's right or bottom edge where there is one.
bool ShowsGrid(const TpqCell& cell, Side side) {
  if (side == Side::kLeft) return cell.Column() == 0;
  if (side == Side::kTop) return cell.Line() && cell.Line()->RowIndex() == 0;
  return true;
}

void DrawEdge(Canvas& canvas, const TpqCell& cell, Side side, const Pen& pen) {
  const auto [left, top, right, bottom] = cell.CellRect();
  switch (side) {
    case Side::kLeft:
      return canvas.DrawLine({left, top}, {left, bottom}, pen);
    case Side::kTop:
      return canvas.DrawLineOver({left, top}, {right, top}, pen, cell.CellColor());
    case Side::kRight:
      return canvas.DrawLine({right, top}, {right, bottom}, pen);
    case Side::kBottom:
      return canvas.DrawLine({left, bottom}, {right, bottom}, pen);
  }
}

void PaintBackground(Canvas& canvas, const TpqCell& cell) {
  const Rect& rect = cell.CellRect();
  // The right side goes one pixel further than the cell, the bottom does not. A cell {10, 20, 110,
  // 40} with a top padding of 3 is filled as {10, 23, 111, 40}.
  const Rect ground{rect.left, Sum(rect.top, cell.TopPadding()), rect.right + 1, rect.bottom};
  const CellBorder& left = cell.Border(Side::kLeft);
  // A negative padding would put the ground above the cell; then, as without a solid left border,
  // the plain fill is used.
  if (left.visible && left.style == PenStyle::kSolid && ground.top >= rect.top) {
    canvas.FillUpToLeftLine(ground, cell.CellColor());
  } else {
    canvas.FillRect(ground, cell.CellColor());
  }
}

void PaintDiagonals(Canvas& canvas, const TpqCell& cell, PaintMode mode) {
  const Rect inner = cell.CellRect().Grown(-1);
  // The + 1 rounds the middle up. A cell {0, 0, 101, 41} shrinks to {1, 1, 100, 40}, and its
  // middle is (51, 21).
  const Point middle{(inner.left + inner.right + 1) / 2, (inner.top + inner.bottom + 1) / 2};
  const Point topLeft{inner.left, inner.top};
  const Point topRight{inner.right, inner.top};
  const struct {
    Diagonal bit;
    Point from;
    Point to;
  } diagonals[] = {{kLeftDiagonal1, topLeft, {inner.right, inner.bottom}},
                   {kLeftDiagonal2, topLeft, {inner.right, middle.y}},
                   {kLeftDiagonal3, topLeft, {middle.x, inner.bottom}},
                   {kRightDiagonal1, topRight, {inner.left, inner.bottom}},
                   {kRightDiagonal2, topRight, {inner.left, middle.y}},
                   {kRightDiagonal3, topRight, {middle.x, inner.bottom}}};
  for (const auto& diagonal : diagonals) {
    if (cell.Diagonals() & diagonal.bit) {
      canvas.DrawLine(diagonal.from, diagonal.to, {.color = Ink(cell, mode)});
    }
  }
}

// Left and top give way by one pixel whatever their borders, right and bottom by the width of a
// visible border. {0, 0, 100, 50} with a right border of 2 and no bottom one gives {1, 1, 98, 50}.
Rect PictureRect(const TpqCell& cell) {
  const auto inset = [&](Side side) {
    return cell.Border(side).visible ? cell.Border(side).width : 0;
  };
  const Rect& rect = cell.CellRect();
  return {rect.left + 1, rect.top + 1, Less(rect.right, inset(Side::kRight)),
          Less(rect.bottom, inset(Side::kBottom))};
}

void PaintPicture(Canvas& canvas, const TpqCell& cell, PaintMode mode) {
  const std::optional<Path> file = files::Inside(vlUtils::ModulePath(), cell.BmpPath());
  if (!file || !files::IsFile(*file)) return;
  // A window repaints all the time, so only printing tells of a picture that cannot be shown.
  if (!canvas::HasPictureExtension(*file)) {
    if (mode == PaintMode::kPrint) {
      vlUtils::ShowError("不支持的文件格式："_t + FromPath(file->extension()));
    }
    return;
  }
  try {
    canvas.DrawPicture(PictureRect(cell), canvas::LoadPicture(*file));
  } catch (const Exception&) {
    // An unsupported format is reported above and painting goes on; when printing, a picture that
    // fails to load lets its exception out through Paint.
    if (mode == PaintMode::kPrint) throw;
  }
}

// The cell's rectangle with its borders.
Rect PaintedRect(const TpqCell& cell) {
  int widest = 0;
  // Hidden borders count too, which at worst repaints a cell too many. A line lies half outside
  // the edge: for a width of 3 the rectangle grows by 3 / 2 + 1 = 2.
  for (const Side side : kSides) widest = std::max(widest, cell.Border(side).width);
  return cell.CellRect().Grown(Coordinate(widest) / 2 + 1);
}

void PaintSheet(Canvas& canvas, const PageSettings& page) {
  const Rect sheet{0, 0, Coordinate(page.PageWidth), Coordinate(page.PageHeight)};
  canvas.FillRect(sheet, kWhite);
  canvas.DrawFrame(sheet, {});

  // Two short lines lead from a corner of the printable area out into the margin. With margins of
  // 76 the first mark runs from (76, 76) to (51, 76) and to (76, 51).
  const auto mark = [&](int x, int y, int outwardX, int outwardY) {
    const Pen pen{.color = kMarginMarkColor};
    canvas.DrawLine({x, y}, {x + outwardX * kMarginMarkLength, y}, pen);
    canvas.DrawLine({x, y}, {x, y + outwardY * kMarginMarkLength}, pen);
  };
  const Rect inner{Coordinate(page.LeftMarginPx), Coordinate(page.TopMarginPx),
                   Less(sheet.right, page.RightMarginPx), Less(sheet.bottom, page.BottomMarginPx)};
  mark(inner.left, inner.top, -1, -1);
  mark(inner.right, inner.top, 1, -1);
  mark(inner.left, inner.bottom, -1, 1);
  mark(inner.right, inner.bottom, 1, 1);
}

}  // namespace

// Later steps paint over earlier ones, so the background has to come first, and a picture covers
// the text. A cell that has a master draws nothing. White cells are not filled: on screen
// PaintSheet has already laid a white ground, and in print none is laid.
void TpqCell::Paint(Canvas& canvas, PaintMode mode, bool withBorders) {
  if (HasMaster()) return;
  if (CellColor() != kWhite) PaintBackground(canvas, *this);
  if (withBorders) PaintBorders(canvas, mode);
  if (Diagonals() != 0) PaintDiagonals(canvas, *this, mode);
  PaintText(canvas, mode);
  if (!BmpPath().IsEmpty()) PaintPicture(canvas, *this, mode);
}

void TpqCell::PaintBorders(Canvas& canvas, PaintMode mode) {
  for (const Side side : kSides) {
    // A reference into the cell's own format: the width set to 0 for a style other than solid
    // stays so after painting, and PictureRect and PaintedRect then read it.
    CellBorder& border = format_.borders[static_cast<int>(side)];
    if (border.style != PenStyle::kSolid) border.width = 0;
    if (border.visible) {
      const Color color = border.color == kBlack ? Ink(*this, mode) : border.color;
      DrawEdge(canvas, *this, side, {color, border.width, border.style});
    } else if (mode == PaintMode::kDesign && ShowsGrid(*this, side)) {
      DrawEdge(canvas, *this, side, {.color = kGridColor});
    }
  }
}

void TpqCell::PaintText(Canvas& canvas, PaintMode mode) const {
  const Text& shown = text_.IsEmpty() && mode == PaintMode::kDesign ? Expression() : text_;
  if (shown.IsEmpty()) return;
  const canvas::TextFlow flow = Flow();
  // The vertical place follows from the wrapping alone, not from a setting of the cell.
  const bool wraps = flow.wrap == canvas::Wrap::kWords;
  canvas.DrawText(
      textRect_, shown, format_.font,
      {TextColor(), GetHorzAlign(), wraps ? VertAlign::kTop : VertAlign::kCenter, flow});
}

void TpqModel::PaintPage(Canvas& canvas, const Rect& clip, PaintMode mode) {
  // The clip arrives in zoomed pixels, while the cells are kept unzoomed. At a scale of 200 a clip
  // from 100 to 300 becomes 50 to 150, and growing it by 1 makes up for rounding. The lower bound
  // of 1 keeps a scale of 0 from dividing by zero.
  const auto unzoomed = [&](int value) { return Scaled(value, 100, std::max(ReportScale, 1)); };
  const Rect area =
      Rect{unzoomed(clip.left), unzoomed(clip.top), unzoomed(clip.right), unzoomed(clip.bottom)}
          .Grown(1);
  PaintSheet(canvas, Page);
  // The preview shows what the paper will: the designer shows every line.
  const bool withBorders = mode == PaintMode::kDesign || Print.PrintGridLine;
  for (const auto& line : lines_) {
    for (const auto& cell : line->Cells()) {
      if (PaintedRect(*cell).Intersects(area)) cell->Paint(canvas, mode, withBorders);
    }
  }
  if (mode != PaintMode::kDesign) DrawWatermark(canvas, WatermarkTarget::kScreen);
}

// Unlike PaintPage it draws no sheet and no margin marks, and tests no clip. The watermark comes
// last, over the cells; an exception from PrintCells keeps it from being drawn.
void TpqModel::PrintPage(Canvas& canvas) {
  PrintCells(canvas);
  DrawWatermark(canvas, WatermarkTarget::kPrinter);
}

void TpqModel::PrintCells(Canvas& canvas) {
  for (const auto& line : lines_) {
    for (const auto& cell : line->Cells()) {
      cell->Paint(canvas, PaintMode::kPrint, Print.PrintGridLine);
    }
  }
}

}  // namespace pq::pqModel
