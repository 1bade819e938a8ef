/*
 * Lays out one radio button per item in a grid and keeps the choice in a QButtonGroup, where a
 * button's id is its item's position.
 */
#include "ui/widgets/radioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "ui/widgets/form.h"

namespace pq::ui {

RadioGroup::RadioGroup(const char* name, const QString& caption, const QStringList& items,
                       int columns)
    : QGroupBox(caption), buttons_(new QButtonGroup(this)) {
  setObjectName(name);
  auto* grid = new QGridLayout(this);
  for (int index = 0; index < items.size(); ++index) {
    auto* button = new QRadioButton(items[index]);
    button->setObjectName(name + QString::number(index));
    buttons_->addButton(button, index);
    // With two columns, item 3 goes to row 1, column 1.
    grid->addWidget(button, index / columns, index % columns);
  }
  // A change of choice toggles two buttons, one off and one on; reacting to the second alone keeps
  // OnClick to one call.
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) Notify(OnClick);
  });
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  const QSignalBlocker silence(buttons_);
  buttons_->setExclusive(false);  // Otherwise the chosen button cannot be released.
  for (QAbstractButton* button : buttons_->buttons()) {
    button->setChecked(buttons_->id(button) == index);
  }
  buttons_->setExclusive(true);
}

}  // namespace pq::ui
