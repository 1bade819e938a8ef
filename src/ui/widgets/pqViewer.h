// The view of one page, on which the user selects cells, edits them and drags their borders.
#pragma once

#include <QWidget>
#include <functional>

#include "model/edits/borderDrag.h"
#include "model/edits/cellClipboard.h"

class QMenu;

namespace pq::pqEditor {

using pqGridEdits::Selection;
using pqModel::TpqCell;
using pqModel::TpqModel;

class CellEditor;

// What a new layout means for the Modified flag.
enum class Mark { kNothing, kModified };

// As large as the zoomed page. It points into the model, so whoever frees cells from outside, as
// loading a page or a style does, calls ReleaseCells or Clear first. The mouse works on cells only
// at 100 %. Inside a QScrollArea the arrow keys keep the selection in sight.
class TpqViewer : public QWidget {
 public:
  // `model` must outlive the viewer.
  explicit TpqViewer(TpqModel& model);
  ~TpqViewer() override;

  bool ReadOnly = false;
  // The page looks as it prints, and the selection shows only while the viewer has the focus.
  bool PreviewMode = false;
  // Pops up at a right click, which first selects the cell there. Not owned.
  QMenu* PopupMenu = nullptr;

  // Handlers may throw: the failure is shown.
  std::function<void()> OnModified;  // Once after each reported change.
  // After each click or drag, arrow key, and call that selects or unselects.
  std::function<void()> OnSelectionChange;
  std::function<void(Point)> OnMouseMove;  // In the viewer's coordinates.
  std::function<void()> OnScaleReset;
  std::function<void()> OnResize;  // After UpdateSize.
  std::function<void()> OnLayout;  // Lines may have moved, come or gone.

  TpqModel& Model() const { return model_; }
  const Text& GetTemplateName() const { return model_.TemplateName; }
  void SetTemplateName(const Text& name) { model_.TemplateName = name; }

  // The selection.

  const Selection& Selected() const { return selection_; }
  bool HasSelection() const { return !selection_.empty(); }
  int SelectedCount() const { return static_cast<int>(selection_.size()); }
  bool IsSelected(const TpqCell* cell) const { return pqGridEdits::IsSelected(selection_, cell); }
  TpqCell& GetSelected(int index) const;
  // Null without a selection. The first is the focused cell.
  TpqCell* FirstSelected() const { return HasSelection() ? selection_.front() : nullptr; }
  TpqCell* LastSelected() const { return HasSelection() ? selection_.back() : nullptr; }
  TpqCell* CurrentCell() const { return LastSelected(); }
  Text GetSelectedText() const;
  // Adds to the selection and takes the focus. Null is ignored.
  void SelectCell(TpqCell* cell);
  void UnselectCell(TpqCell* cell);
  void ClearSelection();
  void InvalidateCell(const TpqCell& cell);

  // While the grid is locked a frame follows the mouse from cell to cell.
  bool LockGrid() const { return lockGrid_; }
  void SetLockGrid(bool locked);

  // Editing in place, and the viewer's own clipboard.

  void BeginCellEdit(TpqCell* cell);
  bool IsEditing() const { return editedCell_ != nullptr; }
  // Call before the model is saved, printed or previewed.
  void CommitEdit();
  void CopyCells();
  // Both report a change.
  void CutCells();
  void PasteCells();
  int SavedCellCount() const { return clipboard_.LineCount(); }
  void ClearSavedCells() { clipboard_.Clear(); }

  // The model and the zoom.

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }  // Reports nothing.
  // Lays the model out and repaints. Reports nothing.
  void Relayout(Mark mark = Mark::kModified);
  // Fits the page to the printer's paper, and the viewer to the page.
  void UpdateSize();
  int GetScale() const { return model_.ReportScale; }
  void SetScale(int percent);
  void ResetScale();
  // In millimetres. A change resets the zoom.
  void SetMargins(int left, int top, int right, int bottom);
  // Commits an edit, and forgets the selection and all else that points into the model.
  void ReleaseCells();
  // The same; then frees the model's lines and resets the zoom.
  void Clear();

 protected:
  // For an edit that changes the selection or frees cells: ends all other work on cells first.
  // Follow the edit with Relayout or ReportChange.
  Selection& SelectionForEdit();
  // Relayout, then OnModified.
  void ReportChange();

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect Zoomed(const Rect& rect) const;
  TpqCell* CellAt(QPoint point) const;
  void SetSelection(Selection selection);
  void MoveSelection(pqGridEdits::Direction direction);
  void ScrollIntoView(const TpqCell& cell);
  Qt::CursorShape CursorAt(QPoint point) const;
  void SetHoverCell(TpqCell* cell);
  void EndMouseWork();
  void TakeTypedText(Text text);
  void PaintSelection(QPainter& painter) const;
  void PaintGuides(QPainter& painter) const;

  TpqModel& model_;
  pqGridEdits::CellClipboard clipboard_;
  CellEditor* editor_;
  bool lockGrid_ = false;
  bool modified_ = false;

  Selection selection_;
  Selection announced_;          // As of the last OnSelectionChange. Only compared, never followed.
  std::optional<Point> anchor_;  // Where the running selection drag began.
  std::optional<pqGridEdits::BorderDrag> borderDrag_;
  TpqCell* hoverCell_ = nullptr;
  TpqCell* editedCell_ = nullptr;
  Text startingText_;
};

}  // namespace pq::pqEditor
