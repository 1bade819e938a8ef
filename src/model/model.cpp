#include "model/model.h"

#include "model/coordinates.h"
#include "model/pqSerializer.h"
#include "platform/files/files.h"

namespace pq::pqModel {
namespace {

// By how much a new table is wider than the room between the margins.
constexpr int kNewTableOverhang = 26;

// Adds `rect`, and the borders along its right and bottom edges, to `area`.
void Cover(Rect& area, const Rect& rect) {
  if (rect.IsEmpty()) return;
  const Rect drawn{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
  area = area.IsEmpty()
             ? drawn
             : Rect{std::min(area.left, drawn.left), std::min(area.top, drawn.top),
                    std::max(area.right, drawn.right), std::max(area.bottom, drawn.bottom)};
}

}  // namespace

TpqModel::TpqModel() = default;

TpqModel::~TpqModel() = default;

void TpqModel::Reset() {
  ReportScale = 100;
  ResetSettings(Page, Print);
}

void TpqModel::SetExpressionCount(int count) { Print.Expressions.resize(std::max(count, 0)); }

const TExpressInfo& TpqModel::GetExpression(int index) const {
  if (index < 0 || index >= GetExpressionCount()) throw Exception("GetExPressions 超出范围！"_t);
  return Print.Expressions[index];
}

void TpqModel::SetExpression(int index, TExpressInfo info) {
  if (index < 0 || index >= GetExpressionCount()) throw Exception("SetExpressions 超出范围！"_t);
  Print.Expressions[index] = std::move(info);
}

TpqLine& TpqModel::GetLine(int index) const { return *lines_[CheckedIndex(index, lines_.size())]; }

int TpqModel::IndexOfLine(const TpqLine* line) const {
  if (line == nullptr) return -1;
  const int index = line->rowIndex_;
  return index < LineCount() && lines_[index].get() == line ? index : -1;
}

TpqCell& TpqModel::GetCellAt(int lineIndex, int cellIndex) const {
  if (lineIndex < 0 || cellIndex < 0 || lineIndex >= LineCount()) throw Exception("范围错误！"_t);
  return lines_[lineIndex]->GetCell(cellIndex);
}

std::unique_ptr<TpqLine> TpqModel::NewLine() { return std::make_unique<TpqLine>(*this); }

TpqLine& TpqModel::AddLine(std::unique_ptr<TpqLine> line) {
  return InsertLine(LineCount(), std::move(line));
}

TpqLine& TpqModel::InsertLine(int index, std::unique_ptr<TpqLine> line) {
  Assert(line != nullptr);
  const size_t position = CheckedIndex(index, lines_.size() + 1);
  line->model_ = this;
  lines_.insert(lines_.begin() + index, std::move(line));
  NumberLinesFrom(position);
  return *lines_[position];
}

std::unique_ptr<TpqLine> TpqModel::DeleteLine(int index) {
  TpqLine& line = GetLine(index);
  ForgetLine(&line);
  line.LeaveAreas();
  std::unique_ptr<TpqLine> removed = std::move(lines_[index]);
  lines_.erase(lines_.begin() + index);
  NumberLinesFrom(index);
  return removed;
}

std::unique_ptr<TpqLine> TpqModel::RemoveLine(TpqLine& line) {
  return DeleteLine(IndexOfLine(&line));
}

void TpqModel::ClearLines() {
  ForgetLine(nullptr);
  lines_.clear();
}

void TpqModel::TakeLines(TpqModel& other) {
  ClearLines();
  other.ForgetLine(nullptr);
  lines_ = std::exchange(other.lines_, {});
  for (const auto& line : lines_) line->model_ = this;
}

void TpqModel::DeleteEmptyLines() {
  for (int index = LineCount() - 1; index >= 0; --index) {
    if (lines_[index]->CellCount() == 0) DeleteLine(index);
  }
}

TpqLine& TpqModel::AppendLine() {
  TpqLine& line = AddLine();
  if (LineCount() == 1) {
    line.SetTop(Page.TopMarginPx);
    line.CreateCells(Page.LeftMarginPx, 1, Page.PrintableWidth());
  } else {
    const TpqLine& above = GetLine(LineCount() - 2);
    line.SetTop(Sum(above.Top(), above.GetHeight()));
    line.CopyCellsFrom(above, JoinArea::kAtEnd);
  }
  return line;
}

TpqLine& TpqModel::InsertLineCopy(TpqLine& source) {
  TpqLine& line = InsertLine(IndexOfLine(&source), NewLine());
  line.SetTop(source.Top());
  line.CopyCellsFrom(source, JoinArea::kBeforeSource);
  return line;
}

void TpqModel::InitTable(int count, int width) {
  const PageSettings a4;
  Page.PaperWidth = a4.PaperWidth;
  Page.PaperHeight = a4.PaperHeight;
  Page.PaperName = a4.PaperName;
  TpqLine& line = AddLine();
  line.SetTop(Page.TopMarginPx);
  line.CreateCells(Page.LeftMarginPx, count,
                   Less(width, Page.LeftMarginPx, Page.RightMarginPx) + kNewTableOverhang);
}

void TpqModel::NumberLinesFrom(size_t first) {
  for (size_t index = first; index < lines_.size(); ++index) {
    lines_[index]->rowIndex_ = static_cast<int>(index);
  }
}

Rect TpqModel::Layout(Measure measure) {
  MeasureCells(measure);
  for (const auto& line : lines_) line->Recalc();

  Rect changed;
  int top = Coordinate(Page.TopMarginPx);
  for (const auto& line : lines_) {
    const Rect before = line->LineRect();
    line->top_ = top;
    const Rect after = line->GetBounds();
    top = after.bottom;
    if (after == before) continue;
    Cover(changed, before);
    Cover(changed, after);
    for (const auto& cell : line->Cells()) {
      if (cell->HasMaster()) Cover(changed, cell->Master()->CellRect());
    }
  }
  return changed;
}

// Masters come last, because what they add to their lines depends on the other cells there.
void TpqModel::MeasureCells(Measure measure) {
  TpqCellList masters;
  for (const auto& line : lines_) {
    for (const auto& cell : line->Cells()) {
      if (cell->HasChildren()) masters.push_back(cell.get());
      if (cell->HasChildren() || cell->HasMaster()) {
        // Or one area would count on room that its neighbour is about to give up.
        cell->format_.textHeight = cell->BaseHeight();
      } else if (measure == Measure::kAllCells) {
        cell->CalcTextExtent();
      }
    }
  }
  for (TpqCell* master : masters) master->CalcTextExtent();
}

TpqCell* TpqModel::CellAtPoint(Point point) const {
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    const int top = (*line)->Top();
    if (point.y < top || point.y > Sum(top, (*line)->GetHeight())) continue;
    for (const auto& cell : (*line)->Cells()) {
      if (cell->CellRect().Contains(point)) return cell->HasMaster() ? cell->Master() : cell.get();
    }
  }
  return nullptr;
}

bool TpqModel::PtInPrintArea(Point point) const {
  return Page.LeftMarginPx < point.x && point.x < Less(Page.PageWidth, Page.RightMarginPx) &&
         Page.TopMarginPx < point.y && point.y < Less(Page.PageHeight, Page.BottomMarginPx);
}

int TpqModel::ScaledPageWidth() const { return Scaled(Page.PageWidth, ReportScale, 100); }

int TpqModel::ScaledPageHeight() const { return Scaled(Page.PageHeight, ReportScale, 100); }

void TpqModel::LoadFromStream(ByteView stream, PaperUse paper) {
  pqSerializer::Load(*this, stream, compat_, paper);
  if (paper == PaperUse::kApplyToPrinter) ApplyToPrinter();
}

void TpqModel::LoadFromFile(const Path& file, PaperUse paper) {
  LoadFromStream(files::Read(file), paper);
}

void TpqModel::LoadFromStreamCompat(ByteView stream, Compat compat) {
  compat_ = compat;
  LoadFromStream(stream);
}

Bytes TpqModel::SaveToStream() const { return pqSerializer::Save(*this); }

void TpqModel::SaveToFile(const Path& file) const {
  if (file.empty()) throw EAssertionFailed("保存文件名不能为空"_t);
  files::ReplaceAtomically(file, SaveToStream());
}

}  // namespace pq::pqModel
