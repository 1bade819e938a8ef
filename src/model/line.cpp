#include "model/line.h"

#include "model/adapters.h"
#include "model/coordinates.h"
#include "model/model.h"

namespace pq::pqModel {
namespace {

// That of a line of default cells.
constexpr int kDefaultCellsHeight = 16;

}  // namespace

TpqLine::TpqLine(TpqModel& model) : model_(&model) {}

TpqLine::~TpqLine() = default;

TpqCell& TpqLine::GetCell(int index) const { return *cells_[CheckedIndex(index, cells_.size())]; }

TpqCell* TpqLine::LastUnmergedCell() const {
  const auto found = std::find_if(cells_.rbegin(), cells_.rend(),
                                  [](const auto& cell) { return !cell->HasMaster(); });
  return found == cells_.rend() ? nullptr : found->get();
}

int TpqLine::IndexOfCell(const TpqCell* cell) const {
  return cell != nullptr && cell->line_ == this ? cell->column_ : -1;
}

bool TpqLine::HasDataField() const { return std::ranges::any_of(cells_, &TpqCell::IsDataField); }

bool TpqLine::HasMergedCell() const { return std::ranges::any_of(cells_, &TpqCell::HasMaster); }

std::unique_ptr<TpqCell> TpqLine::NewCell() {
  auto cell = std::make_unique<TpqCell>();
  cell->line_ = this;
  return cell;
}

TpqCell& TpqLine::AddCell(std::unique_ptr<TpqCell> cell) {
  return InsertCell(CellCount(), std::move(cell));
}

TpqCell& TpqLine::InsertCell(int index, std::unique_ptr<TpqCell> cell) {
  Assert(cell != nullptr);
  const size_t position = CheckedIndex(index, cells_.size() + 1);
  cell->line_ = this;
  // Generated lines get their height from their cells, also from those that came after it was set.
  if (minHeight_ > 0) cell->SetRowHeight(minHeight_);
  cells_.insert(cells_.begin() + index, std::move(cell));
  NumberCellsFrom(position);
  return *cells_[position];
}

TpqCell& TpqLine::AddCellLike(const TpqCell& pattern, Text&& text, std::optional<int> textHeight) {
  Assert(!pattern.HasMaster() && !pattern.HasChildren());
  std::unique_ptr<TpqCell> made(new TpqCell(pattern, std::move(text), *this, CellCount()));
  TpqCell& cell = *cells_.emplace_back(std::move(made));
  if (textHeight) {
    cell.format_.textHeight = *textHeight;
  } else {
    cell.CalcTextExtent();
  }
  return cell;
}

std::unique_ptr<TpqCell> TpqLine::RemoveCell(TpqCell& cell) {
  const size_t position = CheckedIndex(IndexOfCell(&cell), cells_.size());
  cell.LeaveArea();
  std::unique_ptr<TpqCell> removed = std::move(cells_[position]);
  cells_.erase(cells_.begin() + position);
  NumberCellsFrom(position);
  removed->line_ = nullptr;
  removed->column_ = -1;
  return removed;
}

void TpqLine::ClearCells() {
  LeaveAreas();
  cells_.clear();
  mergedAway_.clear();
}

void TpqLine::CreateCells(int left, int count, int totalWidth) {
  count = std::max(count, 1);
  const int width = Scaled(totalWidth, 1, count);
  for (int made = 0; made < count; ++made) {
    TpqCell& cell = AddCell();
    cell.format_.left = left;
    cell.format_.width = std::max(width, kMinCellWidth);
    cell.Remeasure();
    left = cell.Right();
  }
}

void TpqLine::CopyCellsFrom(const TpqLine& source, JoinArea join) {
  minHeight_ = 0;
  cellsHeight_ = kDefaultCellsHeight;
  for (int column = 0, count = source.CellCount(); column < count; ++column) {
    TpqCell& cell = AddCell();
    cell.AssignFormat(source.GetCell(column), join);
    // The height that the format brings is that of the source's text, which stays behind.
    cell.Remeasure();
  }
}

void TpqLine::SetTop(int top) {
  if (top == top_) return;
  top_ = Coordinate(top);
  for (const auto& cell : cells_) cell->UpdateBounds();
}

void TpqLine::SetHeight(int height) {
  if (height == minHeight_) return;
  minHeight_ = height;
  for (const auto& cell : cells_) cell->SetRowHeight(height);
}

void TpqLine::Recalc() {
  cellsHeight_ = 0;
  for (const auto& cell : cells_) cellsHeight_ = std::max(cellsHeight_, cell->GetContentHeight());
  int left = model_->Page.LeftMarginPx;
  for (const auto& cell : cells_) {
    cell->SetLeft(left);
    left = cell->Right();
  }
}

Rect TpqLine::GetBounds() {
  int64_t width = 0;
  for (const auto& cell : cells_) {
    cell->UpdateBounds();
    width += cell->Width();
  }
  const int left = cells_.empty() ? 0 : cells_.front()->CellRect().left;
  rect_ = {left, top_, Sum(left, width), Sum(top_, GetHeight())};
  return rect_;
}

IpqLineIntf* TpqLine::Intf() {
  if (!adapter_) adapter_ = std::make_unique<LineAdapter>(*this);
  return adapter_.get();
}

void TpqLine::NumberCellsFrom(size_t first) {
  for (size_t column = first; column < cells_.size(); ++column) {
    cells_[column]->column_ = static_cast<int>(column);
  }
}

void TpqLine::LeaveAreas() {
  for (const auto& cell : cells_) cell->LeaveArea();
}

}  // namespace pq::pqModel
