/*
 * Carries texts and picture paths from one selection to another by their order within it, not by
 * their place in the grid. InReadingOrder groups the cells by line for both copying and pasting,
 * so the two sides match whatever order the cells were selected in.
 */
#include "model/edits/cellClipboard.h"

namespace pq::pqGridEdits {
namespace {

std::vector<Selection> InReadingOrder(Selection selection) {
  std::ranges::sort(selection, {}, [](const TpqCell* cell) {
    return std::pair(cell->Line()->RowIndex(), cell->Column());
  });
  std::vector<Selection> lines;
  for (TpqCell* cell : selection) {
    if (lines.empty() || lines.back().front()->Line() != cell->Line()) lines.emplace_back();
    lines.back().push_back(cell);
  }
  return lines;
}

}  // namespace

void CellClipboard::Copy(const Selection& selection) {
  // An empty selection leaves the former contents in place.
  if (selection.empty()) return;
  lines_.clear();
  for (const Selection& line : InReadingOrder(selection)) {
    std::vector<TSavedCell>& saved = lines_.emplace_back();
    for (const TpqCell* cell : line) saved.push_back({cell->GetText(), cell->BmpPath()});
  }
}

void CellClipboard::Cut(const Selection& selection) {
  Copy(selection);
  for (TpqCell* cell : selection) cell->SetText({});
}

void CellClipboard::Paste(const Selection& selection) const {
  const std::vector<Selection> targets = InReadingOrder(selection);
  // Three saved lines pasted onto two selected ones lose the third; selected cells beyond the
  // saved ones keep what they have.
  for (size_t row = 0; row < std::min(targets.size(), lines_.size()); ++row) {
    for (size_t i = 0; i < std::min(targets[row].size(), lines_[row].size()); ++i) {
      targets[row][i]->SetText(lines_[row][i].text);
      targets[row][i]->SetBmpPath(lines_[row][i].picture);
    }
  }
}

}  // namespace pq::pqGridEdits
