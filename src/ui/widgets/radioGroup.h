#pragma once

#include <QGroupBox>
#include <functional>

class QButtonGroup;

namespace pq::ui {

// A frame of radio buttons, of which at most one is chosen. Each button's object name is the
// group's followed by its index.
class RadioGroup : public QGroupBox {
 public:
  RadioGroup(const char* name, const QString& caption, const QStringList& items, int columns = 1);

  // -1 while none is chosen.
  int ItemIndex() const;
  // An index outside the items chooses none.
  void SetItemIndex(int index);

  // The user has chosen another item.
  std::function<void()> OnClick;

 private:
  QButtonGroup* const buttons_;
};

}  // namespace pq::ui
