// The design grid: the viewer with the commands that change a style's structure and looks.
#pragma once

#include "model/edits/formatEdits.h"
#include "ui/widgets/pqViewer.h"

namespace pq::pqEditor {

enum class Ask { kNo, kYes };

// A command works on the selection and does nothing without one. Each that changes the model calls
// either OnModified, and is then a step for undo, or OnAdjusted.
class TpqEditor : public TpqViewer {
 public:
  using TpqViewer::TpqViewer;

  // After an edit of the kind that users repeat in small doses: heights, widths, fonts, alignment,
  // padding, borders. May throw.
  std::function<void()> OnAdjusted;

  // Runs `commands` and reports all that they do, or change in cells directly, as one change.
  void AsOneChange(const std::function<void()>& commands);

  // Lines.

  void AddLine();
  // As InsertLine, but only an adjustment.
  bool InsertLineBefore();
  void InsertLine();
  void DeleteLine();
  void ChangeLineHeight(int delta);
  int GetLineHeight() const;  // Of the focused cell's line; 0 without one.
  void SetLineHeight(int height);
  pqModel::TpqLineKind GetLineKind() const;  // Needs a selection.
  void SetLineKind(pqModel::TpqLineKind kind);
  void AverageHeight();

  // Cells.

  void AddCell();
  void InsertCell();
  void DeleteCell();
  // As MergeCells, but only an adjustment.
  bool MergeSelection();
  void MergeCells();
  // How many cells the one selected cell covers; -1 for any other selection.
  int SelectedMergeCount() const;
  void HSplitCell(int count);  // Into stacked rows.
  void VSplitCell(int count);  // Into cells side by side.
  void AverageWidth();

  // Looks.

  void SetSelectionFont(const canvas::LogFont& font);
  void SetTextColor(Color color);
  void SetColors(Color text, Color back);
  void SetAlignment(pqModel::HorzAlign horz, pqModel::VertAlign vert);
  void SetWordWrap(bool on);
  void SetCharacterExtra(int spacing);
  void SetPadding(int top, int bottom);
  void SetBorderLines(pqGridEdits::BorderLines lines);
  void SetLineColors(const pqGridEdits::BorderColors& colors);
  void SetDiagonals(int32_t bits);
  // Both only for the focused cell. SetSelectedText needs one.
  void SetNumberFormat(int format, bool accountTotal);
  void SetSelectedText(const Text& text);

  // The page. Each gives false, changing nothing, when the user declines.

  bool NewTable(int columns, int rows);
  bool FitToPaper(Ask ask);
  bool PageSetup();

 private:
  enum class Notice { kAdjustment, kChange };

  void Announce(Notice notice);
  // Runs `edit` on the selection, if there is one, and announces it.
  void Apply(Notice notice, const std::function<void(Selection&)>& edit);
  bool RequireSeveralCells() const;

  bool isGathering_ = false;
};

}  // namespace pq::pqEditor
