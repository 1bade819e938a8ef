#pragma once

#include <QAbstractSpinBox>
#include <functional>

namespace pq::pqSpinEdit {

enum class TPQValueType { pqvtInteger, pqvtFloat };

// An edit for one number. Unlike Qt's spin boxes it lets the user type a value outside its range,
// and corrects that with a message when it is left.
class TpqSpinEdit : public QAbstractSpinBox {
 public:
  struct Settings {
    double MinValue = 0;
    double MaxValue = 2147483647;
    double Value = 0;
    int MaxLength = 0;  // 0 for any length.
    TPQValueType ValueType = TPQValueType::pqvtInteger;
    double Increment = 1;
    int Decimal = 2;
  };

  explicit TpqSpinEdit(const Settings& settings);

  // 0 for an empty text, the minimum for one that is no number; else as typed, even out of range.
  double Value() const;
  int GetAsInteger() const;
  // Held to the range.
  void SetValue(double value);
  void SetAsInteger(int value) { SetValue(value); }

  void SetMinValue(double value) { settings_.MinValue = value; }
  void SetMaxValue(double value) { settings_.MaxValue = value; }
  void SetValueType(TPQValueType type);
  void SetDecimal(int decimals);

  void UpClick() { stepBy(1); }
  void DownClick() { stepBy(-1); }
  // Corrects a value outside the range, tells the user and keeps the focus; false in that case.
  bool CheckValue();

  void stepBy(int steps) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  bool ArrowKeys = true;
  bool EditorEnabled = true;  // Whether the user may type, cut and paste.
  bool DigitsOnly = false;    // Whether even a sign is refused.
  std::function<void()> OnChange;
  std::function<void()> OnTopClick;
  std::function<void()> OnBottomClick;

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool IsInteger() const { return settings_.ValueType == TPQValueType::pqvtInteger; }
  bool IsValidChar(QChar key) const;
  double Clamped(double value) const;
  void TellOfCorrection(double entered);

  Settings settings_;
};

}  // namespace pq::pqSpinEdit
