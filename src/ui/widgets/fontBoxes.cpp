#include "ui/widgets/fontBoxes.h"

#include <QLineEdit>

#include "platform/canvas/font.h"
#include "ui/widgets/lists.h"

namespace pq::ui {
namespace {

constexpr int kUsualPoints = 9;
constexpr int kMostSizeDigits = 4;

}  // namespace

FaceBox::FaceBox() {
  setObjectName("cbFontName");
  setToolTip("字体");
  setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(10);
  setStyleSheet("combobox-popup: 0");  // A list that scrolls, not one as high as the screen.
  setMaxVisibleItems(16);
  SetItems(*this, canvas::FaceNames());
  ShowFace(canvas::LogFont().faceName);
}

Text FaceBox::Face() const { return FromQt(currentText()); }

void FaceBox::ShowFace(const Text& face) {
  if (findText(ToQt(face)) < 0) addItem(ToQt(face));
  setCurrentIndex(findText(ToQt(face)));
}

SizeBox::SizeBox() {
  setObjectName("cbFontSize");
  setToolTip("字号");
  setEditable(true);
  setInsertPolicy(NoInsert);
  setCompleter(nullptr);
  setMinimumContentsLength(3);
  lineEdit()->setMaxLength(kMostSizeDigits);
  for (const int points :
       {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
    addItem(QString::number(points));
  }
  setMaxVisibleItems(count());
  ShowPoints(kUsualPoints);
}

int SizeBox::Points() const {
  const int points = std::atoi(qPrintable(currentText()));
  return points < 1 ? kUsualPoints : points;
}

void SizeBox::ShowPoints(int points) {
  const QString text = QString::number(points);
  setCurrentIndex(findText(text));
  setEditText(text);
}

}  // namespace pq::ui
