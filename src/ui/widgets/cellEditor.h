#pragma once

#include <QTextEdit>
#include <functional>

#include "model/cell.h"

namespace pq::pqEditor {

// The edit that lies over a cell while the user types into it. It keeps no pointer to the cell.
class CellEditor : public QTextEdit {
 public:
  explicit CellEditor(QWidget& page);

  std::function<void(Text)> OnTyped;  // The whole text, after each change by the user.
  std::function<void()> OnLeave;      // The focus has gone to another control.
  std::function<void()> OnEscape;

  // Takes the cell's text and look, and the focus.
  void Open(const pqModel::TpqCell& cell);
  // Moves over the cell's text.
  void Follow(const pqModel::TpqCell& cell);
  // Takes what an input method is still composing as typed.
  void FinishComposing();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void TakeLookOf(const pqModel::TpqCell& cell);
  void DropExcess();
  void ReportText();

  QString reported_;
};

}  // namespace pq::pqEditor
