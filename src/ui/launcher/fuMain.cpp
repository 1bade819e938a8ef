#include "ui/launcher/fuMain.h"

#include <QAction>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "base/pqResource.h"
#include "base/pqUtils.h"
#include "engine/pqEngine.h"
#include "platform/core/scope.h"
#include "ui/widgets/form.h"
#include "ui/widgets/styleList.h"

namespace pq::fuMain {
namespace {

using pqEngine::TpqEngine;
using ui::Icon;
using ui::New;

constexpr QColor kBannerColor(0x2B, 0x57, 0x9A);
constexpr int kButtonHeight = 34;
constexpr int kPanelWidth = 184;

void SetTextColor(QWidget& label, const QColor& color) {
  QPalette colors = label.palette();
  colors.setColor(QPalette::WindowText, color);
  label.setPalette(colors);
}

QLabel* NewBanner(const QString& title) {
  auto* banner = New<QLabel>("pnlPicture", title);
  banner->setAlignment(Qt::AlignCenter);
  banner->setContentsMargins(16, 9, 16, 9);
  banner->setAutoFillBackground(true);
  banner->setPalette(kBannerColor);
  SetTextColor(*banner, Qt::white);
  QFont font = banner->font();
  font.setBold(true);
  banner->setFont(font);
  return banner;
}

QLabel* NewVersionLabel() {
  auto* label = New<QLabel>("lbVersion", ToQt(TpqEngine::GetVersionText()));
  label->setAlignment(Qt::AlignCenter);
  SetTextColor(*label, Qt::blue);
  QFont font = label->font();
  font.setPointSize(8);
  label->setFont(font);
  return label;
}

class TfmMain : public ui::Form {
 public:
  TfmMain(IpqReport& report, TpqEngine& engine)
      : Form("TfmMain", ToQt(pqResource::LoadResString(pqResource::kAbout))),
        report_(report),
        engine_(engine) {
    setWindowFlag(Qt::FramelessWindowHint);
    pBack_ = ui::Panel(NewControls(), "pBack");
    pBack_->setMinimumWidth(kPanelWidth);
    pBack_->setToolTip("双击窗体边缘显示应用程序当前版本详细信息");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(NewBanner(windowTitle()));
    layout->addWidget(pBack_);

    btnPrint_->setDefault(true);
    acReportError_ = NewAction(
        "acReportError", "反馈出错信息", [this] { engine_.ReportError(); }, Qt::Key_F11);
    LoadStyleList();
  }

 protected:
  void FormShow() override {
    const Text shortcut = pqUtils::GetConfig("REPORTERRORSHORTCUT"_t).Trimmed();
    if (!shortcut.IsEmpty()) acReportError_->setShortcut(QKeySequence(ToQt(shortcut)));
  }

  void FormActivate() override {
    const QString hint = pBack_->toolTip();
    pBack_->setToolTip({});
    const OnExit restoreHint([&] { pBack_->setToolTip(hint); });
    engine_.UpdateTemplates();
    LoadStyleList();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kBannerColor);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().window());
  }

  // The window has no title bar, so it is dragged by whatever is no control.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) grip_ = event->globalPosition().toPoint() - pos();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (grip_ && event->buttons().testFlag(Qt::LeftButton)) {
      move(event->globalPosition().toPoint() - *grip_);
    }
  }

  void mouseReleaseEvent(QMouseEvent*) override { grip_.reset(); }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (pBack_->geometry().contains(event->pos())) report_.ShowVersionInfo();
  }

 private:
  enum class Styles { kStay, kMayChange };

  QLayout* NewControls() {
    btnPrint_ = NewCommand("btnPrint", "开始打印(&P)", Icon::kPrint, &IpqReport::Print);
    QPushButton* btnPreview = NewCommand("btnPreview", "打印预览(&V)", Icon::kPreview,
                                         &IpqReport::Preview, Styles::kMayChange);
    QPushButton* btnDesign = NewCommand("btnDesign", "自定义编辑(&D)", Icon::kDesign,
                                        &IpqReport::Design, Styles::kMayChange);
    btnDesign->setEnabled(!pqUtils::IsConfigNo("PRINTLIMIT"_t));
    cbStyle_ = New<QComboBox>("cbStyle");
    On(cbStyle_, &QComboBox::activated, [this] { SwitchStyle(); });
    QPushButton* btnExportData =
        NewCommand("btnExportData", "导出数据(&E)", Icon::kExport, &IpqReport::ExportData);
    btnExportData->setEnabled(!pqUtils::IsConfigNo("AllowExport"_t));
    QPushButton* btnClose = NewLargeButton("btnClose", "退出打印(&X)", Icon::kClose);
    On(btnClose, &QPushButton::clicked, [this] { reject(); });

    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 14, 16, 8);
    column->addWidget(btnPrint_);
    column->addWidget(btnPreview);
    column->addWidget(btnDesign);
    column->addSpacing(4);
    column->addWidget(ui::LabelFor(cbStyle_, "切换样式(&S)"));
    column->addWidget(cbStyle_);
    column->addSpacing(8);
    column->addWidget(btnExportData);
    column->addWidget(btnClose);
    column->addSpacing(2);
    column->addWidget(NewVersionLabel());
    return column;
  }

  // Enter presses the button that has the focus, so that it never prints by surprise.
  static QPushButton* NewLargeButton(const char* name, const QString& caption, Icon icon) {
    auto* button = New<QPushButton>(name, ui::MakeIcon(icon), caption);
    button->setIconSize(ui::kIconSize);
    button->setMinimumHeight(kButtonHeight);
    button->setAutoDefault(true);
    return button;
  }

  // Disabled while its command runs.
  QPushButton* NewCommand(const char* name, const QString& caption, Icon icon,
                          void (IpqReport::*command)(), Styles styles = Styles::kStay) {
    QPushButton* button = NewLargeButton(name, caption, icon);
    On(button, &QPushButton::clicked, [=, this] {
      button->setEnabled(false);
      const OnExit enable([button] {
        button->setEnabled(true);
        button->setFocus();
      });
      (report_.*command)();
      if (styles == Styles::kMayChange) LoadStyleList();
    });
    return button;
  }

  void LoadStyleList() {
    ui::ShowStyles(*cbStyle_, engine_.GetStyleList(), engine_.GetStyleIndex());
    if (cbStyle_->currentIndex() < 0) cbStyle_->setCurrentIndex(0);
  }

  void SwitchStyle() {
    const int chosen = ui::ChosenStyle(*cbStyle_);
    if (engine_.IsStyleConfigured(chosen)) {
      engine_.SetStyleIndex(chosen);
    } else {
      LoadStyleList();
    }
  }

  IpqReport& report_;
  TpqEngine& engine_;
  QPushButton* btnPrint_ = nullptr;
  QComboBox* cbStyle_ = nullptr;
  QAction* acReportError_ = nullptr;
  QWidget* pBack_ = nullptr;
  std::optional<QPoint> grip_;
};

}  // namespace

void ShowLauncher(IpqReport& report, TpqEngine& engine) { TfmMain(report, engine).ShowModal(); }

}  // namespace pq::fuMain
