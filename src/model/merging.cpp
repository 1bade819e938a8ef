// Merged areas: the links between cells, and merging a selection.

#include <map>
#include <set>

#include "model/coordinates.h"
#include "model/model.h"

namespace pq::pqModel {
namespace {

// The selected columns by row index.
using Selection = std::map<int, std::set<int>>;

Selection WithWholeAreas(const TpqModel& model, const TpqCellList& cells) {
  Selection selection;
  const auto add = [&](const TpqCell& cell) {
    Assert(model.IndexOfLine(cell.Line()) >= 0 && cell.Column() >= 0);
    return selection[cell.Line()->RowIndex()].insert(cell.Column()).second;
  };
  for (const TpqCell* cell : cells) {
    const TpqCell& master = cell->HasMaster() ? *cell->Master() : *cell;
    if (!add(master)) continue;
    for (const TpqCell* child : master.Children()) add(*child);
  }
  return selection;
}

bool IsRectangle(const TpqModel& model, const Selection& selection) {
  const auto edges = [&](int row, const std::set<int>& columns) {
    return std::pair(model.GetCellAt(row, *columns.begin()).Left(),
                     model.GetCellAt(row, *columns.rbegin()).Right());
  };
  int nextRow = selection.begin()->first;
  const auto firstEdges = edges(nextRow, selection.begin()->second);
  for (const auto& [row, columns] : selection) {
    const bool hasGap = *columns.rbegin() - *columns.begin() + 1 != std::ssize(columns);
    if (row != nextRow++ || hasGap || edges(row, columns) != firstEdges) return false;
  }
  return true;
}

}  // namespace

TpqCell& TpqCell::GetChild(int index) const {
  return *children_[CheckedIndex(index, children_.size())];
}

void TpqCell::MergeCell(TpqCell* child) {
  TpqCell& master = master_ ? *master_ : *this;
  if (child == nullptr || child == &master || child->master_ == &master) return;
  master.text_ += std::exchange(child->text_, {});
  master.AddChild(*child);
}

void TpqCell::AddChild(TpqCell& child) {
  TpqCell& master = master_ ? *master_ : *this;
  if (&child == &master || child.master_ == &master) return;
  child.DetachFromMaster();
  master.children_.push_back(&child);
  child.master_ = &master;
  for (TpqCell* grandchild : std::exchange(child.children_, {})) {
    master.children_.push_back(grandchild);
    grandchild->master_ = &master;
  }
}

void TpqCell::SetMaster(TpqCell* master) {
  if (master != nullptr) {
    master->AddChild(*this);
  } else if (master_ != nullptr) {
    master_->RemoveChild(*this);
  }
}

void TpqCell::RemoveChild(TpqCell& child) {
  if (child.master_ != this) return;
  child.DetachFromMaster();
  child.CalcTextExtent();
  // Layout measures only masters, so the last chance to claim the text's height is now.
  if (children_.empty()) CalcTextExtent();
}

void TpqCell::ClearChildren() {
  for (TpqCell* child : children_) child->master_ = nullptr;
  children_.clear();
}

void TpqCell::ReleaseChildren() {
  if (children_.empty()) return;
  const TpqCellList released = children_;
  ClearChildren();
  for (TpqCell* child : released) child->Remeasure();
  Remeasure();
}

void TpqCell::DetachFromMaster() {
  if (master_ == nullptr) return;
  // From the end, where lines are usually taken away.
  TpqCellList& siblings = std::exchange(master_, nullptr)->children_;
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
}

void TpqCell::LeaveArea() {
  SetMaster(nullptr);
  ReleaseChildren();
}

// The first of the columns takes the widths and texts of the others, which are freed.
TpqCell& TpqLine::JoinCells(int first, int last) {
  TpqCell& head = GetCell(first);
  for (int column = first + 1; column <= last; ++column) {
    head.format_.width = Sum(head.Width(), GetCell(column).Width());
    head.text_ += GetCell(column).text_;
  }
  std::vector<int> freed;
  for (int column = first + 1; column <= last; ++column) freed.push_back(HostColumn(column));
  cells_.erase(cells_.begin() + first + 1, cells_.begin() + last + 1);
  NumberCellsFrom(first);
  mergedAway_.insert(mergedAway_.end(), freed.begin(), freed.end());
  std::ranges::sort(mergedAway_);
  return head;
}

int TpqLine::PresentColumn(int64_t hostColumn) const {
  const auto before = std::ranges::upper_bound(mergedAway_, hostColumn) - mergedAway_.begin();
  return Less(hostColumn, before);
}

int TpqLine::HostColumn(int presentColumn) const {
  int column = presentColumn;
  for (const int freed : mergedAway_) {
    if (freed <= column) ++column;
  }
  return column;
}

TpqCell* TpqModel::MergeCellList(const TpqCellList& cells) {
  if (cells.size() < 2) return nullptr;
  const Selection selection = WithWholeAreas(*this, cells);
  if (!IsRectangle(*this, selection)) return nullptr;

  TpqCell* master = nullptr;
  for (const auto& [row, columns] : selection) {
    TpqCell& head = GetLine(row).JoinCells(*columns.begin(), *columns.rbegin());
    if (master == nullptr) master = &head;
    master->MergeCell(&head);
  }
  master->Remeasure();
  return master;
}

bool TpqModel::MergeCellRange(int firstLine, int firstColumn, int lastLine, int lastColumn) {
  const bool isRange = 0 <= firstLine && firstLine <= lastLine && lastLine < LineCount() &&
                       firstColumn <= lastColumn;
  if (!isRange || (firstLine == lastLine && firstColumn == lastColumn)) return false;

  TpqCellList cells;
  for (int row = firstLine; row <= lastLine; ++row) {
    TpqLine& line = GetLine(row);
    // The cells that a host has just added do not know their left edges yet.
    line.Recalc();
    for (int64_t column = firstColumn; column <= lastColumn; ++column) {
      cells.push_back(&GetCellAt(row, line.PresentColumn(column)));
    }
  }
  if (MergeCellList(cells) == nullptr) return false;
  Layout();
  return true;
}

void TpqModel::ClearMergeMap() {
  for (const auto& line : lines_) line->mergedAway_.clear();
}

}  // namespace pq::pqModel
