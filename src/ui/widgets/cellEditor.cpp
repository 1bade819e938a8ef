#include "ui/widgets/cellEditor.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "model/model.h"
#include "ui/widgets/form.h"

namespace pq::pqEditor {
namespace {

constexpr int kMaxLength = 3000;
constexpr int kMinWidth = 4;

Qt::Alignment ToQt(canvas::HorzAlign align) {
  if (align == canvas::HorzAlign::kCenter) return Qt::AlignHCenter;
  return align == canvas::HorzAlign::kRight ? Qt::AlignRight : Qt::AlignLeft;
}

bool IsEscape(const QKeyEvent& key) { return key.key() == Qt::Key_Escape; }

// The designer's key for it, which not every desktop knows.
bool IsRedo(const QKeyEvent& key) { return key.keyCombination() == (Qt::CTRL | Qt::Key_Y); }

}  // namespace

CellEditor::CellEditor(QWidget& page) : QTextEdit(&page) {
  setObjectName("MyMemo");
  setAcceptRichText(false);
  setTabChangesFocus(true);
  setFrameShape(NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(0);
  hide();
  ui::Connect(this, &QTextEdit::textChanged, this, [this] { ReportText(); });
}

void CellEditor::Open(const pqModel::TpqCell& cell) {
  const QSignalBlocker silence(this);
  TakeLookOf(cell);
  setPlainText(pq::ToQt(cell.GetText()));
  reported_ = toPlainText();
  show();
  Follow(cell);
  moveCursor(QTextCursor::End);
  setFocus();
}

void CellEditor::TakeLookOf(const pqModel::TpqCell& cell) {
  QFont font = canvas::ToQt(cell.GetLogFont());
  if (cell.CharacterExtra() != 0) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, cell.CharacterExtra());
  }
  setFont(font);

  QPalette colors = palette();
  colors.setColor(QPalette::Base, ui::ToQColor(cell.CellColor()));
  colors.setColor(QPalette::Text, ui::ToQColor(cell.TextColor()));
  setPalette(colors);

  setLineWrapMode(cell.WordWrap() && cell.GetModel()->Print.WordWrap ? WidgetWidth : NoWrap);
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(ToQt(cell.GetHorzAlign()));
  document()->setDefaultTextOption(option);
}

void CellEditor::Follow(const pqModel::TpqCell& cell) {
  const Rect& text = cell.TextRect();
  resize(std::max(text.Width(), kMinWidth), height());
  // Qt's lines may be a little higher than the page's, and none of them may be cut off.
  const int needed = std::max(text.Height(), document()->size().toSize().height());
  setGeometry(text.left, text.top - (needed - text.Height()) / 2, width(), needed);
}

void CellEditor::FinishComposing() {
  if (hasFocus()) QGuiApplication::inputMethod()->commit();
}

// What went too far is the end of what was just entered. A stored text that is longer than the
// limit is never cut: it only cannot grow.
void CellEditor::DropExcess() {
  const qsizetype excess = toPlainText().size() - std::max<qsizetype>(kMaxLength, reported_.size());
  if (excess <= 0) return;
  const QSignalBlocker silence(this);
  QTextCursor cursor = textCursor();
  cursor.joinPreviousEditBlock();
  cursor.setPosition(std::max(cursor.position() - static_cast<int>(excess), 0),
                     QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.endEditBlock();
}

void CellEditor::ReportText() {
  DropExcess();
  const QString text = toPlainText();
  if (text == reported_) return;
  reported_ = text;
  OnTyped(ui::FromQtLines(text));
}

bool CellEditor::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (IsEscape(key) || IsRedo(key)) {
      event->accept();
      return true;
    }
  }
  return QTextEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
  if (IsEscape(*event)) {
    crash::Guard(OnEscape);
  } else if (IsRedo(*event)) {
    redo();
  } else {
    QTextEdit::keyPressEvent(event);
  }
  // An arrow key that finds the caret at the end of the text must not scroll the page.
  event->accept();
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  // The edit goes on after its own menu, an input method's window or another program.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
    crash::Guard(OnLeave);
  }
}

}  // namespace pq::pqEditor
