#pragma once

#include <QPushButton>
#include <functional>

#include "platform/core/geometry.h"

namespace pq::ui {

inline QColor ToQColor(Color color) { return QColor(color.Red(), color.Green(), color.Blue()); }

// Shows a colour, and lets the user choose another when it is clicked.
class ColorButton : public QPushButton {
 public:
  explicit ColorButton(Color color, const QString& caption = {});

  Color Value() const { return color_; }

  std::function<void()> OnChange;

 private:
  void Choose();
  void ShowColor();

  Color color_;
};

}  // namespace pq::ui
