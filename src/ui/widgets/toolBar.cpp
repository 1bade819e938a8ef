#include "ui/widgets/toolBar.h"

#include <QAction>

#include "base/pqUtils.h"
#include "ui/widgets/form.h"

namespace pq::ui {

QToolBar* NewToolBar(const char* name, Qt::Orientation orientation) {
  auto* bar = New<QToolBar>(name);
  bar->setOrientation(orientation);
  bar->setIconSize(kIconSize);
  bar->setMovable(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  return bar;
}

QToolButton* AddToolButton(QToolBar& bar, const char* name, QAction* action, Icon icon,
                           Caption caption) {
  action->setIcon(MakeIcon(icon));
  bar.addAction(action);
  auto* button = static_cast<QToolButton*>(bar.widgetForAction(action));
  button->setObjectName(name);
  if (caption == Caption::kShown) button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return button;
}

ZoomBox::ZoomBox(std::function<void(int)> onChoice) {
  setObjectName("cbScale");
  setToolTip("显示比例");
  addItems({"200%", "175%", "150%", "125%", "100%", "75%", "50%", "25%"});
  ShowPercent(100);
  Connect(this, &QComboBox::activated, this,
          [this, choose = std::move(onChoice)] { choose(Percent()); });
}

int ZoomBox::Percent() const { return pqUtils::ParsePercent(FromQt(currentText())); }

void ZoomBox::ShowPercent(int percent) { setCurrentText(QString::number(percent) + '%'); }

}  // namespace pq::ui
