// What the tool bars of the preview and the designer are made of.
#pragma once

#include <QComboBox>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "ui/widgets/icons.h"

namespace pq::ui {

// One that the user can neither move nor hide. While it has room, its buttons show their captions,
// except those whose actions have low priority.
QToolBar* NewToolBar(const char* name, Qt::Orientation orientation = Qt::Horizontal);

// Gives `action` the icon, and `bar` a button of that object name for it. The button is shown and
// enabled with the action, and leaves the focus where it is.
QToolButton* AddToolButton(QToolBar& bar, const char* name, QAction* action, Icon icon);

// The list of zooms, "cbScale", at first on 100 %.
class ZoomBox : public QComboBox {
 public:
  // `onChoice` hears of the user's choices, in percent, and may throw.
  explicit ZoomBox(std::function<void(int)> onChoice);

  int Percent() const;
  // Without calling the handler.
  void ShowPercent(int percent);
};

}  // namespace pq::ui
