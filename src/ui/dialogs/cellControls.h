// What several of the cell dialogs are made of.
#pragma once

#include <QStringList>
#include <optional>

#include "model/edits/formatEdits.h"

class QCheckBox;
class QComboBox;
class QGridLayout;

namespace pq::pqSpinEdit {
class TpqSpinEdit;
}

namespace pq::ui {

// Both in the order of their enumeration.
inline QStringList HorzAlignNames() { return {"左对齐", "横向居中", "右对齐"}; }
inline QStringList VertAlignNames() { return {"上对齐", "纵向居中", "下对齐"}; }

// The place of a stored value in a list of `count` choices. An unknown one acts as the first.
int ChoiceOf(auto value, int count) {
  const int index = static_cast<int>(value);
  return index >= 0 && index < count ? index : 0;
}

// One row for each border: whether it shows, its width and its style.
class BorderControls {
 public:
  // The controls are called `cbLeftLine`, `edLeftLineWidth`, `cbLeftLineStyle` and so on.
  explicit BorderControls(const pqModel::TpqCell& cell);

  // Owns the controls. Its first row holds the headings, then follow the sides.
  QGridLayout* Layout() const { return layout_; }
  static int RowOf(pqModel::Side side) { return static_cast<int>(side) + 1; }
  static const char* NameOf(pqModel::Side side);
  static QString CaptionOf(pqModel::Side side);

  void ShowAll(bool visible);
  pqGridEdits::BorderLines Lines() const;

 private:
  struct Row {
    QCheckBox* visible;
    pqSpinEdit::TpqSpinEdit* width;
    QComboBox* style;
  };

  QGridLayout* layout_;
  std::vector<Row> rows_;
};

// Lets the user choose a picture, brings it into the library's folder, where cells look for theirs,
// and gives its name there. Throws when it cannot be copied.
std::optional<Text> ChooseCellPicture();

}  // namespace pq::ui
