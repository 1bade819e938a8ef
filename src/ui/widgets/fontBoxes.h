// The lists in which the user chooses a font's face and size.
#pragma once

#include <QComboBox>

#include "platform/text/text.h"

namespace pq::ui {

// "cbFontName", at first on 宋体.
class FaceBox : public QComboBox {
 public:
  FaceBox();

  Text Face() const;
  // A face that is not installed joins the list, so that the cell can keep it.
  void ShowFace(const Text& face);
};

// "cbFontSize", which also takes a size that is typed.
class SizeBox : public QComboBox {
 public:
  SizeBox();

  // The whole number with which the text begins; 9 in place of none or one below 1.
  int Points() const;
  void ShowPoints(int points);
};

}  // namespace pq::ui
