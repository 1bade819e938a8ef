/*
 * Builds the tool bars, their buttons and the zoom list. A bar decides at each resize whether its
 * captions fit, and the zoom list keeps its value only as the text of the chosen entry.
 */
#include "ui/widgets/toolBar.h"

#include <QAction>

#include "base/pqUtils.h"
#include "ui/widgets/form.h"

namespace pq::ui {
namespace {

class ToolBar : public QToolBar {
 protected:
  // A list that does not fit would be out of reach: the overflow menu offers only buttons.
  void resizeEvent(QResizeEvent* event) override {
    QToolBar::resizeEvent(event);
    // The captions come back before measuring, because sizeHint() follows the current style:
    // measured with icons only, a widened bar would never show them again.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (sizeHint().width() > width()) setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
};

}  // namespace

QToolBar* NewToolBar(const char* name, Qt::Orientation orientation) {
  auto* bar = New<ToolBar>(name);
  bar->setOrientation(orientation);
  bar->setIconSize(kIconSize);
  bar->setMovable(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  return bar;
}

QToolButton* AddToolButton(QToolBar& bar, const char* name, QAction* action, Icon icon) {
  action->setIcon(MakeIcon(icon));
  bar.addAction(action);
  auto* button = static_cast<QToolButton*>(bar.widgetForAction(action));
  button->setObjectName(name);
  return button;
}

ZoomBox::ZoomBox(std::function<void(int)> onChoice) {
  setObjectName("cbScale");
  setToolTip("显示比例");
  addItems({"200%", "175%", "150%", "125%", "100%", "75%", "50%", "25%"});
  ShowPercent(100);
  // Qt emits activated only for a choice by the user, so setCurrentText() in ShowPercent does not
  // reach the handler.
  Connect(this, &QComboBox::activated, this,
          [this, choose = std::move(onChoice)] { choose(Percent()); });
}

int ZoomBox::Percent() const { return pqUtils::ParsePercent(FromQt(currentText())); }

void ZoomBox::ShowPercent(int percent) { setCurrentText(QString::number(percent) + '%'); }

}  // namespace pq::ui
