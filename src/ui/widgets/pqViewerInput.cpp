// How the viewer turns the mouse and the keys into selections and edits.

#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>

#include "platform/crash/crashReporter.h"
#include "ui/widgets/pqViewer.h"

namespace pq::pqEditor {
namespace {

using pqGridEdits::BorderDrag;
using pqGridEdits::Direction;

Point ToPoint(QPoint point) { return {point.x(), point.y()}; }

bool HoldsShift(const QMouseEvent& event) { return event.modifiers().testFlag(Qt::ShiftModifier); }

std::optional<Direction> DirectionOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return Direction::kLeft;
    case Qt::Key_Up:
      return Direction::kUp;
    case Qt::Key_Right:
      return Direction::kRight;
    case Qt::Key_Down:
      return Direction::kDown;
    default:
      return std::nullopt;
  }
}

QScrollArea* ScrollAreaAround(const QWidget& widget) {
  for (QWidget* outer = widget.parentWidget(); outer != nullptr; outer = outer->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(outer)) return area;
  }
  return nullptr;
}

Qt::CursorShape CursorOf(const BorderDrag& drag) {
  return drag.IsRow() ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

}  // namespace

bool TpqViewer::event(QEvent* event) {
  bool handled = true;
  crash::Guard([&] {
    if (event->type() == QEvent::Leave) SetHoverCell(nullptr);
    handled = QWidget::event(event);
  });
  return handled;
}

TpqCell* TpqViewer::CellAt(QPoint point) const {
  return GetScale() == 100 ? model_.CellAtPoint(ToPoint(point)) : nullptr;
}

Qt::CursorShape TpqViewer::CursorAt(QPoint point) const {
  if (ReadOnly) return Qt::SizeAllCursor;
  const TpqCell* const cell = CellAt(point);
  if (lockGrid_ || cell == nullptr) return Qt::ArrowCursor;
  if (pqGridEdits::IsAtRightEdge(*cell, ToPoint(point))) return Qt::SizeHorCursor;
  if (pqGridEdits::IsAtBottomEdge(*cell, ToPoint(point))) return Qt::SizeVerCursor;
  return Qt::IBeamCursor;
}

void TpqViewer::mousePressEvent(QMouseEvent* event) {
  if (ReadOnly || event->button() != Qt::LeftButton) return;
  CommitEdit();
  if (GetScale() != 100) return ResetScale();
  if (!lockGrid_ && HoldsShift(*event)) return;
  setFocus();

  const Point point = ToPoint(event->pos());
  borderDrag_ = BorderDrag::Begin(model_, selection_, point);
  if (borderDrag_) {
    setCursor(CursorOf(*borderDrag_));
    return update();
  }
  Selection chosen = HoldsShift(*event) ? selection_ : Selection();
  TpqCell* const cell = CellAt(event->pos());
  if (cell != nullptr && !pqGridEdits::IsSelected(chosen, cell)) chosen.push_back(cell);
  anchor_ = point;
  SetSelection(std::move(chosen));
}

void TpqViewer::mouseMoveEvent(QMouseEvent* event) {
  const Point point = ToPoint(event->pos());
  // The release has gone to another window.
  if ((anchor_ || borderDrag_) && !event->buttons().testFlag(Qt::LeftButton)) EndMouseWork();

  if (borderDrag_) {
    borderDrag_->MoveTo(point);
    update();
  } else if (anchor_) {
    Selection covered = selection_;
    pqGridEdits::SelectRectangle(model_, *anchor_, point, covered);
    if (!HoldsShift(*event)) selection_.clear();
    for (TpqCell* cell : covered) {
      if (!IsSelected(cell)) selection_.push_back(cell);
    }
    update();
  } else {
    setCursor(CursorAt(event->pos()));
  }

  if (ReadOnly) return;
  if (lockGrid_) return SetHoverCell(CellAt(event->pos()));
  if (OnMouseMove) OnMouseMove(point);
}

void TpqViewer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool selecting = anchor_.has_value();
  const std::optional<BorderDrag> drag = borderDrag_;
  EndMouseWork();
  if (selecting) SetSelection(selection_);
  if (drag && drag->Drop()) ReportChange();
}

void TpqViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) BeginCellEdit(CellAt(event->pos()));
}

void TpqViewer::contextMenuEvent(QContextMenuEvent* event) {
  if (ReadOnly) return;
  CommitEdit();
  EndMouseWork();
  QPoint place = event->globalPos();
  if (event->reason() == QContextMenuEvent::Mouse && GetScale() == 100) {
    TpqCell* const cell = CellAt(event->pos());
    if (!IsSelected(cell)) {
      ClearSelection();
      SelectCell(cell);
    }
  } else if (event->reason() == QContextMenuEvent::Keyboard && HasSelection()) {
    place = mapToGlobal(Zoomed(FirstSelected()->CellRect()).center());
  }
  if (PopupMenu != nullptr) PopupMenu->popup(place);
}

void TpqViewer::keyPressEvent(QKeyEvent* event) {
  if (ReadOnly || !HasSelection()) return QWidget::keyPressEvent(event);
  if (const std::optional<Direction> direction = DirectionOf(event->key())) {
    MoveSelection(*direction);
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    BeginCellEdit(FirstSelected());
  } else if (event->matches(QKeySequence::Copy)) {
    CopyCells();
  } else if (event->matches(QKeySequence::Cut)) {
    CutCells();
  } else if (event->matches(QKeySequence::Paste)) {
    PasteCells();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void TpqViewer::MoveSelection(Direction direction) {
  TpqCell* const neighbour = pqGridEdits::Neighbour(*FirstSelected(), direction);
  if (neighbour == nullptr) return;
  ScrollIntoView(*neighbour);
  SetSelection({neighbour});
}

void TpqViewer::ScrollIntoView(const TpqCell& cell) {
  constexpr int kRoomAround = 8;
  QScrollArea* const area = ScrollAreaAround(*this);
  if (area == nullptr || area->widget() == nullptr) return;
  const QRect rect = Zoomed(cell.CellRect()).translated(mapTo(area->widget(), QPoint()));
  // Of a cell that does not fit, the beginning wins.
  for (const QPoint corner : {rect.bottomRight(), rect.topLeft()}) {
    area->ensureVisible(corner.x(), corner.y(), kRoomAround, kRoomAround);
  }
}

}  // namespace pq::pqEditor
