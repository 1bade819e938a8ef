#include "ui/widgets/colorButton.h"

#include <QColorDialog>
#include <QPainter>

#include "ui/widgets/form.h"

namespace pq::ui {

ColorButton::ColorButton(Color color, const QString& caption)
    : QPushButton(caption), color_(color) {
  setIconSize({28, 14});
  ShowColor();
  Connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void ColorButton::Choose() {
  const QColor chosen = QColorDialog::getColor(ToQColor(color_), this, "颜色");
  if (!chosen.isValid()) return;
  color_ = Color::Rgb(chosen.red(), chosen.green(), chosen.blue());
  ShowColor();
  if (OnChange) OnChange();
}

void ColorButton::ShowColor() {
  QPixmap swatch(iconSize());
  swatch.fill(Qt::darkGray);
  QPainter(&swatch).fillRect(swatch.rect().adjusted(1, 1, -1, -1), ToQColor(color_));
  setIcon(swatch);
}

SampleLabel::SampleLabel(const QString& text, QSize size) : QLabel(text) {
  setAlignment(Qt::AlignCenter);
  setFrameShape(StyledPanel);
  setAutoFillBackground(true);
  setFixedSize(size);
}

void SampleLabel::ShowColors(Color text, Color back) {
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, ToQColor(text));
  colors.setColor(QPalette::Window, ToQColor(back));
  setPalette(colors);
}

}  // namespace pq::ui
