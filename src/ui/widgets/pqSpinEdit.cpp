#include "ui/widgets/pqSpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <climits>
#include <cmath>

#include "foundation/vlUtils.h"
#include "platform/text/numbers.h"
#include "ui/widgets/form.h"

namespace pq::pqSpinEdit {
namespace {

using ui::Notify;

bool ChangesText(const QKeyEvent& key) {
  return key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Paste) ||
         key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
}

}  // namespace

TpqSpinEdit::TpqSpinEdit(const Settings& settings) : settings_(settings) {
  if (settings.MaxLength > 0) lineEdit()->setMaxLength(settings.MaxLength);
  // Digits must arrive as keys, also while a Chinese input method is on.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  SetValue(settings.Value);
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] { Notify(OnChange); });
}

double TpqSpinEdit::Value() const {
  const Text typed = FromQt(text());
  if (typed.IsEmpty()) return 0;
  if (!IsInteger()) return ParseFloat(typed).value_or(settings_.MinValue);
  const auto whole = ParseInt(typed);
  return whole ? *whole : std::trunc(settings_.MinValue);
}

int TpqSpinEdit::GetAsInteger() const { return std::clamp<double>(Value(), INT_MIN, INT_MAX); }

void TpqSpinEdit::SetValue(double value) {
  value = Clamped(value);
  const QString shown =
      ToQt(IsInteger() ? IntText(std::llrint(value)) : FixedText(value, settings_.Decimal));
  if (shown != text()) lineEdit()->setText(shown);
}

void TpqSpinEdit::SetValueType(TPQValueType type) {
  const double value = Value();
  settings_.ValueType = type;
  if (IsInteger()) settings_.Increment = std::max(1.0, std::nearbyint(settings_.Increment));
  SetValue(value);
}

void TpqSpinEdit::SetDecimal(int decimals) {
  settings_.Decimal = decimals;
  SetValue(Value());
}

double TpqSpinEdit::Clamped(double value) const {
  return std::max(std::min(value, settings_.MaxValue), settings_.MinValue);
}

bool TpqSpinEdit::CheckValue() {
  const double entered = Value();
  if (entered == Clamped(entered)) return true;
  SetValue(entered);
  TellOfCorrection(entered);
  return false;
}

void TpqSpinEdit::TellOfCorrection(double entered) {
  const auto shown = [this](double value) {
    return IsInteger() ? FixedText(std::trunc(value), 0) : FixedText(value, 2);
  };
  vlUtils::ShowMessageBox(
      "消息"_t, Format("输入值 %s 超出范围[%s, %s]，已修正为 %s"_t, shown(entered),
                       shown(settings_.MinValue), shown(settings_.MaxValue), shown(Value())));
  setFocus();
}

void TpqSpinEdit::stepBy(int steps) {
  if (isReadOnly()) return QApplication::beep();
  SetValue(Value() + steps * settings_.Increment);
  Notify(steps > 0 ? OnTopClick : OnBottomClick);
}

QAbstractSpinBox::StepEnabled TpqSpinEdit::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

QSize TpqSpinEdit::sizeHint() const {
  const int digits = settings_.MaxLength > 0 ? std::max(settings_.MaxLength, 4) : 6;
  return QAbstractSpinBox::sizeHint() + QSize(fontMetrics().horizontalAdvance('0') * digits, 0);
}

bool TpqSpinEdit::IsValidChar(QChar key) const {
  if (!key.isPrint()) return true;
  if (!EditorEnabled) return false;
  if (key >= '0' && key <= '9') return true;
  if (key == '+' || key == '-') return !DigitsOnly;
  if (IsInteger() || (key != '.' && key.toUpper() != 'E')) return false;
  return !text().contains(key, Qt::CaseInsensitive) ||
         lineEdit()->selectedText().contains(key, Qt::CaseInsensitive);
}

void TpqSpinEdit::keyPressEvent(QKeyEvent* event) {
  const bool isArrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  const bool isShortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (isArrow && !ArrowKeys) return event->ignore();
  if (!EditorEnabled && ChangesText(*event)) return;
  if (!isShortcut && !event->text().isEmpty() && !IsValidChar(event->text().front())) {
    return QApplication::beep();
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void TpqSpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  const bool isLeft =
      event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
  if (!isLeft) return;
  // A box must not open while Qt is still handing the focus over. Until then the value stays as
  // typed, so that a click on OK that closes the dialog meanwhile still finds it out of range.
  ui::Later(this, [this] {
    if (window()->isVisible()) CheckValue();
  });
}

}  // namespace pq::pqSpinEdit
