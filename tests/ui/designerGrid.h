// The grid of the designer's form, as the tests of the designer reach it.
#pragma once

#include <QPoint>

#include "support/formDriver.h"
#include "ui/widgets/pqEditor.h"

namespace pq::test {

inline pqEditor::TpqEditor& GridOf(QWidget& form) {
  return dynamic_cast<pqEditor::TpqEditor&>(Find(form, "Grid"));
}

// In the grid's own coordinates.
inline QPoint MiddleOf(QWidget& form, int line, int column) {
  const Rect& cell = GridOf(form).Model().GetCellAt(line, column).CellRect();
  return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

}  // namespace pq::test
