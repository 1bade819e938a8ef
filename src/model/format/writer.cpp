/*
 * Turns a model into a byte stream of the newest version. Save appends the header, each line with
 * its cells, the trailer and the closing bytes to one stream. The order of the writes is the
 * format itself, since the reader takes the same fields in turn with no marks between them; a new
 * field needs a new version and a matching read. A value out of range or a line without cells
 * throws, and no bytes are returned.
 */
#include "model/format/versions.h"
#include "model/pqSerializer.h"
#include "model/pqStream.h"

namespace pq::pqSerializer {
namespace {

using namespace pqModel;
using pqStream::TpqMemoryStream;

// Somewhat more than a cell with a short text takes.
constexpr size_t kTypicalCellSize = 288;

// Uses the limits that the reader tests, so that a value Load would refuse is already stopped
// while saving.
void WriteChecked(TpqMemoryStream& out, int value, const Limits& limits) {
  if (!limits.Admit(value)) {
    throw Exception(Format("%s %d 超出范围，不能保存"_t, Text::FromUtf8(limits.caption), value));
  }
  out.WriteInteger(value);
}

void WriteHeader(TpqMemoryStream& out, const TpqModel& model) {
  const PageSettings& page = model.Page;
  const PrintOptions& print = model.Print;
  // The version takes four bytes here, which puts the scale, a fixed 100, at the offset that
  // ChooseLayout tries first.
  out.WriteIntegers(kNewest, 100, page.PageWidth, page.PageHeight);
  out.WriteIntegers(page.LeftMarginPx, page.TopMarginPx, page.RightMarginPx, page.BottomMarginPx);
  // Read back as four single integers: left, top, right, bottom.
  out.WriteRect(model.GetMarginsMM());
  out.WriteByte(print.AutoCalLineCount);
  out.WriteByte(print.NewTable);
  out.WriteByte(print.PrintGridLine);
  out.WriteIntegers(print.FixLineCount, print.TablePerPage, print.Copies);
  WriteChecked(out, model.LineCount(), kLineCountLimits);
  // All cell counts come before the first line record, so the reader can create every cell before
  // it meets a link.
  for (const auto& line : model.Lines()) {
    // The reader makes at least one cell for each line and would take the bytes that follow for
    // its record. The message counts lines from 1.
    if (line->CellCount() == 0) {
      throw Exception(Format("第 %d 行没有单元格，不能保存"_t, line->RowIndex() + 1));
    }
    WriteChecked(out, line->CellCount(), kCellCountLimits);
  }
}

void WriteLink(TpqMemoryStream& out, const TpqCell* cell) {
  if (cell == nullptr) return out.WriteIntegers(-1, -1);
  // A negative column would read back as no link.
  Assert(cell->Column() >= 0);
  out.WriteIntegers(cell->Line()->RowIndex(), cell->Column());
}

// The rectangles and text heights are passed over on loading, but they must be written, as the
// reader skips exactly their size.
void WriteCell(TpqMemoryStream& out, const TpqCell& cell) {
  out.WriteIntegers(cell.Indent(), cell.Column(), cell.Left(), cell.Width());
  out.WriteRect(cell.CellRect());
  out.WriteRect(cell.TextRect());
  out.WriteIntegers(cell.RowHeight(), cell.TextHeight(), cell.MergedTextHeight());
  for (const Side side : kBorderOrder) {
    const CellBorder& border = cell.Border(side);
    out.WriteByte(border.visible);
    out.WriteIntegers(border.width, border.style);
  }
  // A loop of its own, because the colours stand together after the four borders and in another
  // order.
  for (const Side side : kSides) out.WriteLongWord(cell.Border(side).color.value);
  out.WriteInteger(cell.NumberFormat());
  out.WriteByte(cell.AccountTotal());
  out.WriteString(cell.BmpPath());
  out.WriteString(cell.MoneyFlag());
  out.WriteIntegers(cell.Diagonals(), cell.TextColor().value, cell.CellColor().value,
                    cell.GetHorzAlign(), cell.GetVertAlign());
  out.WriteString(cell.GetText());
  out.WriteLogFont(cell.GetLogFont());
  // Both ends of a merge are written, the master here and the children below. LinkCells refuses a
  // link that only one end states.
  WriteLink(out, cell.Master());
  out.WriteInteger(cell.ChildCount());
  for (const TpqCell* child : cell.Children()) WriteLink(out, child);
  out.WriteInteger(cell.CharacterExtra());
  out.WriteByte(cell.WordWrap());
  out.WriteString(cell.Expression());
  out.WriteIntegers(cell.TopPadding(), cell.BottomPadding());
}

void WriteLine(TpqMemoryStream& out, const TpqLine& line) {
  // Of these four the reader keeps only MinHeight, which becomes the line's height.
  out.WriteIntegers(line.RowIndex(), line.CellsHeight(), line.MinHeight(), line.Top());
  out.WriteRect(line.LineRect());
  out.WriteIntegers(line.Kind);
  for (const auto& cell : line.Cells()) WriteCell(out, *cell);
}

void WriteTrailer(TpqMemoryStream& out, const PageSettings& page, const PrintOptions& print) {
  out.WriteByte(print.FixRow);
  WriteChecked(out, print.StartPage, kStartPageLimits);
  out.WriteByte(print.QuickPrint);
  out.WriteByte(print.WordWrap);
  out.WriteInteger(print.FenDan);
  out.WriteString(print.FenDanField);
  out.WriteIntegers(print.FenDanMode, print.FenDanBegin, print.FenDanEnd, print.OneRow);
  out.WriteByte(print.UsePOS);
  out.WriteByte(print.OnePage);
  out.WriteInteger(print.Options);
  // Written with the sort order of each field, as the reader adds none for this version.
  out.WriteString(print.DetailSortFields);
  out.WriteInteger(print.Reserved1);
  out.WriteString(page.PaperName);
  out.WriteIntegers(page.Orientation, print.Reserved2);
  out.WriteByte(print.ShowAllTotal);
  out.WriteByte(print.FenDanOnePage);
  out.WriteString(page.PrinterName);
  out.WriteByte(page.UsePrinterName);
  // The number of expressions must stand directly before them, since the reader sizes its list by
  // it.
  out.WriteIntegers(page.PaperWidth, page.PaperHeight, print.Expressions.size());
  for (const TExpressInfo& expression : print.Expressions) {
    out.WriteString(expression.Name);
    out.WriteString(expression.Expression);
    out.WriteInteger(expression.DataType);
  }
  out.WriteIntegers(page.PaperBin, print.Reserved3, print.Reserved4);
}

// No reader looks at these 17 bytes, but every file ends in them.
void WriteClosing(TpqMemoryStream& out) {
  // The sizes are 1 + 4 + 4 + 8 = 17, where the empty string takes only its length. The sum has to
  // equal kClosingSize, or RequireWholeStream would misjudge a stream.
  out.WriteByte(1);
  out.WriteInteger(0);
  out.WriteString({});
  out.WriteDouble(0);
}

size_t LikelySize(const TpqModel& model) {
  // Two cells' worth stands for the header and the trailer: a model of 10 cells reserves 12 * 288
  // = 3456 bytes. This is an estimate, not a limit on what is written.
  size_t cells = 2;
  for (const auto& line : model.Lines()) cells += line->CellCount();
  return cells * kTypicalCellSize;
}

}  // namespace

Bytes Save(const TpqModel& model) {
  TpqMemoryStream out;
  out.Reserve(LikelySize(model));
  WriteHeader(out, model);
  for (const auto& line : model.Lines()) WriteLine(out, *line);
  WriteTrailer(out, model.Page, model.Print);
  WriteClosing(out);
  return out.Release();
}

}  // namespace pq::pqSerializer
