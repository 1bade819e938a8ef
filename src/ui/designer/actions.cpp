#include "ui/designer/actions.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "engine/processState.h"
#include "ui/widgets/form.h"
#include "ui/widgets/toolBar.h"

namespace pq::fuDesign {
namespace {

using ui::New;

constexpr QAction* kSeparator = nullptr;

// A menu with the product's name down its side.
class BannerMenu : public QMenu {
 public:
  explicit BannerMenu(QWidget& owner) : QMenu(&owner) { setContentsMargins(kBannerWidth, 0, 0, 0); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QMenu::paintEvent(event);
    const QRect banner(1, 1, kBannerWidth - 1, height() - 2);
    QLinearGradient fade(banner.topLeft(), banner.bottomLeft());
    fade.setColorAt(0, QColor(105, 105, 255));
    fade.setColorAt(1, QColor(184, 184, 255));
    QPainter painter(this);
    painter.fillRect(banner, fade);
    painter.setPen(Qt::white);
    painter.translate(banner.right() + 1, banner.top());
    painter.rotate(90);
    painter.drawText(QRect(8, 0, banner.height(), banner.width()), Qt::AlignVCenter,
                     QString(kProductTitle) + " · Vantor");
  }

 private:
  static constexpr int kBannerWidth = 22;
};

void AddMenu(QMenuBar& bar, const QString& caption, std::initializer_list<QAction*> actions) {
  AddActions(*bar.addMenu(caption), actions);
}

// "打印预览(&V)" and "字体 ..." give "打印预览" and "字体".
QString PlainCaption(const QString& caption) {
  return caption.section('(', 0, 0).section(' ', 0, 0);
}

}  // namespace

Actions::Actions(QWidget& page, std::function<void()> beforeEach)
    : page_(page), beforeEach_(std::move(beforeEach)) {
  for (QAction* captioned : {save, saveAs, preview, print, close, selectField}) {
    captioned->setPriority(QAction::NormalPriority);
  }
}

QAction* Actions::Make(const char* name, const QString& caption, std::optional<Icon> icon,
                       const char* keys) {
  auto* action = New<QAction>(name, caption, &page_);
  if (icon) action->setIcon(ui::MakeIcon(*icon));
  action->setPriority(QAction::LowPriority);
  action->setShortcut(QKeySequence(keys));
  action->setIconText(PlainCaption(caption));
  action->setToolTip(*keys ? QString("%1 (%2)").arg(action->iconText(), keys) : action->iconText());
  ui::Connect(action, &QAction::triggered, &page_, beforeEach_);
  page_.addAction(action);
  return action;
}

void AddActions(QWidget& menuOrBar, std::initializer_list<QAction*> actions) {
  for (QAction* action : actions) {
    if (action == kSeparator) {
      action = new QAction(&menuOrBar);
      action->setSeparator(true);
    }
    menuOrBar.addAction(action);
    auto* const bar = qobject_cast<QToolBar*>(&menuOrBar);
    if (bar != nullptr && !action->isSeparator()) {
      bar->widgetForAction(action)->setObjectName("btn" + action->objectName().mid(2));
    }
  }
}

QMenuBar* NewMainMenu(const Actions& a) {
  auto* bar = New<QMenuBar>("mmMain");
  bar->setNativeMenuBar(false);
  AddMenu(*bar, "文件",
          {a.save, a.saveAs, kSeparator, a.openFile, a.exportFile, a.exchange, kSeparator,
           a.reportProperties, a.pageSetup, a.posDesign, kSeparator, a.preview, a.print,
           a.printTemplate, kSeparator, a.close});

  QMenu* table = bar->addMenu("表格");
  AddActions(*table, {a.newTable, kSeparator, a.addLine, a.insertLine, a.deleteLine, kSeparator,
                      a.addCell, a.insertCell, a.deleteCell, kSeparator, a.mergeCell, a.hSplitCell,
                      a.vSplitCell, kSeparator});
  AddActions(*table->addMenu("行高和列宽"), {a.incLineHeight, a.decLineHeight, kSeparator,
                                             a.avgWidth, a.avgHeight, kSeparator, a.fitToPaper});
  AddActions(*table->addMenu("单元格格式"),
             {a.cellBorder, a.cellFont, a.cellColor, a.cellAlign, a.cellPadding});
  AddActions(*table,
             {a.lineProperties, a.cellProperties, kSeparator, a.selectField, a.addCellImage});

  AddMenu(*bar, "其它",
          {a.undo, a.redo, a.refresh, kSeparator, a.cut, a.copy, a.paste, kSeparator,
           a.defineExpression, a.regUnicode, kSeparator, a.showToolBar, a.showStatusBar,
           a.showRuler, a.showBands});
  AddMenu(*bar, "帮助", {a.help, a.about});
  return bar;
}

QMenu* NewPopupMenu(const Actions& a, QWidget& owner) {
  auto* menu = New<BannerMenu>("pmMain", owner);
  AddActions(*menu, {a.selectField, kSeparator});
  AddActions(*menu, {a.addLine, a.insertLine, a.deleteLine, kSeparator});
  AddActions(*menu, {a.addCell, a.insertCell, a.deleteCell, kSeparator});
  AddActions(*menu, {a.mergeCell, a.hSplitCell, a.vSplitCell, kSeparator});
  AddActions(*menu,
             {a.cellBorder, a.cellFont, a.cellColor, a.cellAlign, a.cellPadding, kSeparator});
  AddActions(*menu, {a.cellProperties, a.lineProperties});
  return menu;
}

QToolBar* NewMainToolBar(const Actions& a, QWidget* styleList) {
  QToolBar* bar = ui::NewToolBar("tbMain");
  AddActions(*bar, {a.newTable, a.openFile, a.save, a.saveAs, a.exportFile, kSeparator});
  AddActions(*bar, {a.undo, a.redo, a.cut, a.copy, a.paste, kSeparator});
  AddActions(*bar, {a.reportProperties, a.pageSetup, a.preview});
  if (pqEngine::GetPrintButtonVisible()) AddActions(*bar, {a.print});
  bar->addSeparator();
  bar->addWidget(ui::LabelFor(styleList, " 样式 "));
  bar->addWidget(styleList);
  AddActions(*bar, {kSeparator, a.close});
  return bar;
}

QToolBar* NewTableToolBar(const Actions& a) {
  QToolBar* bar = ui::NewToolBar("tbButtons", Qt::Vertical);
  AddActions(*bar, {a.addLine, a.insertLine, a.deleteLine, kSeparator});
  AddActions(*bar, {a.addCell, a.insertCell, a.deleteCell, kSeparator});
  AddActions(*bar, {a.mergeCell, a.hSplitCell, a.vSplitCell, kSeparator});
  AddActions(*bar, {a.incLineHeight, a.decLineHeight, a.avgWidth, a.avgHeight, kSeparator});
  AddActions(*bar, {a.lineProperties, a.cellProperties});
  return bar;
}

}  // namespace pq::fuDesign
