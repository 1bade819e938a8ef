#pragma once

#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/core/geometry.h"

namespace pq::ui {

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

// A frame in which some text shows a choice of colours or of a font.
class SampleLabel : public QLabel {
 public:
  SampleLabel(const QString& text, QSize size);

  void ShowColors(Color text, Color back);
};

}  // namespace pq::ui
