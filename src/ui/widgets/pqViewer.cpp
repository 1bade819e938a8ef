// The viewer's state and painting. Mouse and keys are in pqViewerInput.cpp.
#include "ui/widgets/pqViewer.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/widgets/cellEditor.h"
#include "ui/widgets/form.h"

namespace pq::pqEditor {
namespace {

using ui::Notify;

constexpr QColor kAccent(0x1F, 0x6F, 0xD6);
constexpr QColor kSelectionTint(0x1F, 0x6F, 0xD6, 0x38);

// Along the cell's own borders.
void DrawOutline(QPainter& painter, const QRect& cell, const QPen& pen) {
  painter.setPen(pen);
  painter.drawRect(QRectF(cell).translated(0.5, 0.5));
}

QPen FocusPen() { return {kAccent, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin}; }

}  // namespace

TpqViewer::TpqViewer(TpqModel& model) : model_(model), editor_(new CellEditor(*this)) {
  const pqModel::PageSettings a4;
  setFixedSize(a4.PageWidth, a4.PageHeight);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  editor_->OnTyped = [this](Text text) { TakeTypedText(std::move(text)); };
  editor_->OnLeave = [this] { CommitEdit(); };
  editor_->OnEscape = [this] {
    TpqCell* const edited = editedCell_;
    CommitEdit();
    SelectCell(edited);
  };
}

// The editor may still lose the focus, and must not call back into what is gone by then.
TpqViewer::~TpqViewer() {
  editedCell_ = nullptr;
  delete editor_;
}

TpqCell& TpqViewer::GetSelected(int index) const {
  Assert(index >= 0 && index < SelectedCount());
  return *selection_[index];
}

Text TpqViewer::GetSelectedText() const {
  return HasSelection() ? FirstSelected()->GetText() : Text();
}

void TpqViewer::SetSelection(Selection selection) {
  announced_ = selection_ = std::move(selection);
  update();
  Notify(OnSelectionChange);
}

void TpqViewer::SelectCell(TpqCell* cell) {
  if (cell == nullptr || IsSelected(cell)) return;
  CommitEdit();
  setFocus();
  Selection wider = selection_;
  wider.push_back(cell);
  SetSelection(std::move(wider));
}

void TpqViewer::UnselectCell(TpqCell* cell) {
  Selection rest = selection_;
  if (std::erase(rest, cell) > 0) SetSelection(std::move(rest));
}

void TpqViewer::ClearSelection() {
  if (HasSelection()) SetSelection({});
}

Selection& TpqViewer::SelectionForEdit() {
  CommitEdit();
  EndMouseWork();
  return selection_;
}

void TpqViewer::InvalidateCell(const TpqCell& cell) { update(Zoomed(cell.CellRect().Grown(2))); }

void TpqViewer::SetLockGrid(bool locked) {
  lockGrid_ = locked;
  SetHoverCell(nullptr);
  if (locked) ClearSelection();
}

void TpqViewer::SetHoverCell(TpqCell* cell) {
  if (std::exchange(hoverCell_, cell) != cell) update();
}

void TpqViewer::EndMouseWork() {
  anchor_.reset();
  borderDrag_.reset();
  hoverCell_ = nullptr;
  update();
}

void TpqViewer::BeginCellEdit(TpqCell* cell) {
  if (ReadOnly) return;
  CommitEdit();
  EndMouseWork();
  ClearSelection();
  if (cell == nullptr || cell->Width() <= pqModel::kMinCellWidth) return;
  if (GetScale() != 100) ResetScale();
  editedCell_ = cell;
  startingText_ = cell->GetText();
  editor_->Open(*cell);
}

void TpqViewer::TakeTypedText(Text text) {
  if (!IsEditing()) return;
  editedCell_->SetText(std::move(text));
  Relayout();
}

void TpqViewer::CommitEdit() {
  if (!IsEditing()) return;
  editor_->FinishComposing();
  const bool changed = std::exchange(editedCell_, nullptr)->GetText() != startingText_;
  if (window()->focusWidget() == editor_) setFocus();
  editor_->hide();
  update();
  if (changed) ReportChange();
}

void TpqViewer::CopyCells() { clipboard_.Copy(selection_); }

void TpqViewer::CutCells() {
  if (!HasSelection()) return;
  clipboard_.Cut(selection_);
  ReportChange();
}

void TpqViewer::PasteCells() {
  if (!HasSelection() || SavedCellCount() == 0) return;
  clipboard_.Paste(selection_);
  ReportChange();
}

void TpqViewer::Relayout(Mark mark) {
  EndMouseWork();
  model_.Layout();
  if (mark == Mark::kModified) modified_ = true;
  if (IsEditing()) editor_->Follow(*editedCell_);
  Notify(OnLayout);
  if (selection_ != announced_) SetSelection(selection_);
}

void TpqViewer::ReportChange() {
  Relayout();
  Notify(OnModified);
}

void TpqViewer::UpdateSize() {
  model_.FitPageToPrinter();
  setFixedSize(std::clamp(model_.ScaledPageWidth(), 1, QWIDGETSIZE_MAX - 1),
               std::clamp(model_.ScaledPageHeight(), 1, QWIDGETSIZE_MAX - 1));
  update();
  Notify(OnResize);
}

void TpqViewer::SetScale(int percent) {
  CommitEdit();
  EndMouseWork();
  model_.ReportScale = percent;
  UpdateSize();
}

void TpqViewer::ResetScale() {
  SetScale(100);
  Notify(OnScaleReset);
}

void TpqViewer::SetMargins(int left, int top, int right, int bottom) {
  if (!model_.SetMarginsMM(left, top, right, bottom)) return;
  Relayout();
  ResetScale();
}

void TpqViewer::ReleaseCells() {
  CommitEdit();
  EndMouseWork();
  ClearSelection();
}

void TpqViewer::Clear() {
  ReleaseCells();
  model_.ClearLines();
  Notify(OnLayout);
  ResetScale();
}

QRect TpqViewer::Zoomed(const Rect& rect) const {
  const double zoom = GetScale() / 100.0;
  const QPoint corner = QPoint(rect.left, rect.top) * zoom;
  const QPoint end = QPoint(rect.right, rect.bottom) * zoom;
  return {corner, end - QPoint(1, 1)};
}

void TpqViewer::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect& area = event->rect();
  model_.PaintPage(*canvas::ScreenCanvas(painter, GetScale() / 100.0),
                   {area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                   PreviewMode ? pqModel::PaintMode::kPreview : pqModel::PaintMode::kDesign);
  if (!PreviewMode || hasFocus()) PaintSelection(painter);
  PaintGuides(painter);
}

void TpqViewer::PaintSelection(QPainter& painter) const {
  for (const TpqCell* cell : selection_) painter.fillRect(Zoomed(cell->CellRect()), kSelectionTint);
  if (HasSelection()) DrawOutline(painter, Zoomed(FirstSelected()->CellRect()), FocusPen());
}

void TpqViewer::PaintGuides(QPainter& painter) const {
  if (IsEditing()) DrawOutline(painter, Zoomed(editedCell_->CellRect()), FocusPen());
  if (hoverCell_ != nullptr) {
    DrawOutline(painter, Zoomed(hoverCell_->CellRect()), QPen(Qt::blue, 1, Qt::DotLine));
  }
  if (borderDrag_) {
    const double at = borderDrag_->Position() + 0.5;
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(borderDrag_->IsRow() ? QLineF(0, at, width(), at)
                                          : QLineF(at, 0, at, height()));
  }
}

}  // namespace pq::pqEditor
