#include "ui/preview/fuPreview.h"

#include <QAction>
#include <QBoxLayout>
#include <QHideEvent>
#include <QScrollBar>

#include "base/pqUtils.h"
#include "engine/pqEngine.h"
#include "printing/pqPrinters.h"
#include "ui/preview/pageBox.h"
#include "ui/widgets/pqViewer.h"
#include "ui/widgets/styleList.h"
#include "ui/widgets/toolBar.h"

namespace pq::fuPreview {
namespace {

using pqEngine::ShowStyles;
using pqEngine::TpqEngine;
using ui::AddToolButton;
using ui::Icon;

constexpr QSize kRestoredSize(980, 720);

// While the engine works, its content holds other pages or half of one: the tool bar is off, and
// the view keeps what it shows.
class [[nodiscard]] Frozen {
 public:
  Frozen(QWidget& toolBar, QWidget& view) : toolBar_(toolBar), view_(view) { Set(true); }
  Frozen(const Frozen&) = delete;
  Frozen& operator=(const Frozen&) = delete;
  ~Frozen() { Set(false); }

 private:
  void Set(bool frozen) {
    toolBar_.setEnabled(!frozen);
    view_.setUpdatesEnabled(!frozen);
  }

  QWidget& toolBar_;
  QWidget& view_;
};

// A page is shown as large as the printer's paper, which the last print or the page before may have
// left at another size.
void GivePrinterPaperOf(pqModel::TpqContent& page) {
  if (page.IsContinuous()) return;
  const auto printer = pqPrinters::Printer();
  printer->SetPageSetting({page.FindPaper(), page.Page.PaperWidth, page.Page.PaperHeight,
                           printer->Bin(), page.Page.IsLandscape()});
}

QString PageLabel(int pageCount, int pageNo) {
  return ToQt(Format("%d页中的第%d页"_t, pageCount, pageNo));
}

QWidget* NewStretch() {
  auto* stretch = new QWidget;
  stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return stretch;
}

}  // namespace

void ShowPreview(TpqEngine& engine, ShowStyles showStyles) {
  TfmPreview form(engine, showStyles);
  form.ShowPages();
  form.ShowModal();
}

TfmPreview::TfmPreview(TpqEngine& engine)
    : Form("TfmPreview", "打印预览", Kind::kWindow),
      engine_(engine),
      viewer_(ui::New<pqEditor::TpqViewer>("viewer", engine.Content())),
      sbMain_(ui::New<PageBox>("sbMain", viewer_,
                               [this] { SetZoom(cbScale_->Percent() == 100 ? 50 : 100); })),
      tbMain_(ui::NewToolBar("tbMain")) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(tbMain_);
  layout->addWidget(sbMain_);

  viewer_->PreviewMode = true;
  viewer_->setEnabled(false);
  viewer_->OnScaleReset = [this] { cbScale_->ShowPercent(100); };
  AddOutputButtons();
  AddPageButtons();
  NewAction(
      "acReportError", "反馈出错信息", [this] { engine_.ReportError(); }, Qt::Key_F11);
}

TfmPreview::TfmPreview(TpqEngine& engine, ShowStyles showStyles) : TfmPreview(engine) {
  if (showStyles == ShowStyles::kYes) AddStyleList();
  tbMain_->addWidget(NewStretch());
  QAction* acClose = NewAction(
      "acClose", "退出", [this] { reject(); }, Qt::Key_Escape);
  acClose->setToolTip("退出 (Esc)");
  AddToolButton(*tbMain_, "btnClose", acClose, Icon::kClose);
  resize(kRestoredSize);
  setWindowState(Qt::WindowMaximized);
}

TfmPreview::TfmPreview(TpqEngine& engine, std::function<void()> onDesign) : TfmPreview(engine) {
  setWindowFlags(Qt::Widget);
  tbMain_->addWidget(NewStretch());
  QAction* acDesign = NewAction("acDesign", "设计", std::move(onDesign));
  acDesign->setToolTip("返回到设计");
  AddToolButton(*tbMain_, "tbDesign", acDesign, Icon::kDesign);
}

void TfmPreview::AddOutputButtons() {
  acPrint_ =
      NewAction("acPrint", "打印全部内容", [this] { RunOutput([this] { engine_.Print(); }); });
  acPrintCurrent_ = NewAction("acPrintCurrent", "打印当前页", [this] {
    SetZoom(100);
    RunOutput([this] { engine_.PrintFromPreview(); });
  });
  QAction* acExportExcel = NewAction("acExportExcel", "导出到Excel", [this] {
    RunOutput([this] { engine_.ExportFromPreview(); });
  });
  acExportExcel->setToolTip("将所有的打印页面，按预览效果导出到Excel");
  acExportExcel->setEnabled(!pqUtils::IsConfigNo("AllowExport"_t));

  acCanEdit_ =
      NewAction("acCanEdit", "调整内容", [this] { AllowCorrections(acCanEdit_->isChecked()); });
  acCanEdit_->setToolTip("允许调整当前预览表格内容");
  acCanEdit_->setCheckable(true);
  acCanEdit_->setEnabled(!pqUtils::IsConfigNo("AllowPreviewEdit"_t));

  AddToolButton(*tbMain_, "btnPrint", acPrint_, Icon::kPrint);
  AddToolButton(*tbMain_, "btnPrintCurrent", acPrintCurrent_, Icon::kPrintPage);
  AddToolButton(*tbMain_, "btnExportExcel", acExportExcel, Icon::kExport);
  AddToolButton(*tbMain_, "btnCanEdit", acCanEdit_, Icon::kEdit);
  tbMain_->addSeparator();
}

void TfmPreview::AddPageButtons() {
  acFirst_ = NewAction("acFirst", "第一次", [this] { Turn(1); });
  acFirst_->setIconText("第一页");
  acFirst_->setToolTip("第一页");
  acPrior_ = NewAction("acPrior", "上一页", [this] { Turn(currentPage_ - 1); });
  acNext_ = NewAction("acNext", "下一页", [this] { Turn(currentPage_ + 1); });
  acEnd_ = NewAction("acEnd", "最后一页", [this] { Turn(pageCount_); });
  lbPageNumber_ = ui::New<QLabel>("lbPageNumber");
  lbPageNumber_->setAlignment(Qt::AlignCenter);
  cbScale_ = new ui::ZoomBox([this](int percent) { SetZoom(percent); });
  cbScale_->setFocusPolicy(Qt::TabFocus);  // After a click the keys still scroll the page.

  // Their arrows say enough, so they never show a caption.
  for (QAction* turn : {acFirst_, acPrior_, acNext_, acEnd_}) {
    turn->setPriority(QAction::LowPriority);
  }
  AddToolButton(*tbMain_, "btnFirst", acFirst_, Icon::kFirst);
  AddToolButton(*tbMain_, "btnPrior", acPrior_, Icon::kPrior);
  tbMain_->addWidget(lbPageNumber_);
  AddToolButton(*tbMain_, "btnNext", acNext_, Icon::kNext);
  AddToolButton(*tbMain_, "btnEnd", acEnd_, Icon::kLast);
  tbMain_->addSeparator();
  tbMain_->addWidget(cbScale_);
}

void TfmPreview::AddStyleList() {
  cbStyle_ = ui::New<QComboBox>("cbStyle");
  cbStyle_->setToolTip("切换样式");
  cbStyle_->setFocusPolicy(Qt::TabFocus);
  ShowStyleList();
  On(cbStyle_, &QComboBox::activated, [this] { SwitchStyle(); });
  tbMain_->addSeparator();
  tbMain_->addWidget(cbStyle_);
}

void TfmPreview::ShowStyleList() {
  ui::ShowStyles(*cbStyle_, engine_.GetStyleList(), engine_.GetStyleIndex());
}

void TfmPreview::FormShow() { sbMain_->setFocus(); }

void TfmPreview::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) crash::Guard([this] { viewer_->ReleaseCells(); });
  Form::hideEvent(event);
}

void TfmPreview::ShowPages() {
  acPrint_->setVisible(pqEngine::GetPrintButtonVisible());
  pageCount_ = engine_.TotalPages();
  // Room for the longest label, so that the buttons stay under the mouse from page to page.
  lbPageNumber_->setMinimumWidth(
      lbPageNumber_->fontMetrics().horizontalAdvance(PageLabel(pageCount_, pageCount_) + "00"));
  TurnTo(1);
}

// The page shown is stored first, so that its corrections are there when it is shown again. A
// failure to store it keeps it on the screen.
void TfmPreview::Turn(int pageNo) {
  if (hasPage_) StorePage();
  TurnTo(pageNo);
}

void TfmPreview::TurnTo(int pageNo) {
  currentPage_ = pageNo;
  ShowPage();
  sbMain_->verticalScrollBar()->setValue(0);
}

void TfmPreview::ShowPage() {
  lbPageNumber_->setText(PageLabel(pageCount_, std::min(currentPage_, pageCount_)));
  for (QAction* back : {acFirst_, acPrior_}) back->setEnabled(currentPage_ > 1);
  for (QAction* forward : {acNext_, acEnd_}) forward->setEnabled(currentPage_ < pageCount_);

  viewer_->ReleaseCells();
  viewer_->SetModified(false);
  // Emptied first, so that a page that cannot be loaded never shows as the one before it.
  engine_.Content().ClearLines();
  hasPage_ = false;
  crash::Guard([this] { hasPage_ = engine_.Content().LoadPage(currentPage_); });
  UpdatePrintLimit();
  GivePrinterPaperOf(engine_.Content());
  viewer_->SetScale(cbScale_->Percent());
}

void TfmPreview::SetZoom(int percent) {
  cbScale_->ShowPercent(percent);
  viewer_->SetScale(percent);
}

void TfmPreview::AllowCorrections(bool allowed) {
  viewer_->ReleaseCells();
  sbMain_->setFocus();
  viewer_->setEnabled(allowed);
}

// Also when corrections have been switched off again: what is shown is what is printed.
void TfmPreview::StorePage() {
  viewer_->ReleaseCells();
  if (viewer_->Modified()) {
    engine_.Content().StorePage(currentPage_, pqModel::StoreAs::kReplacement);
  }
}

void TfmPreview::RunOutput(const std::function<void()>& output) {
  StorePage();
  const Frozen frozen(*tbMain_, *sbMain_);
  crash::Guard(output);
  ShowPage();
}

void TfmPreview::SwitchStyle() {
  const int choice = ui::ChosenStyle(*cbStyle_);
  if (choice == engine_.GetStyleIndex()) return;
  if (!engine_.IsStyleConfigured(choice)) return ShowStyleList();

  viewer_->ReleaseCells();
  const Frozen frozen(*tbMain_, *sbMain_);
  crash::Guard([&] {
    engine_.SetStyleIndex(choice);
    engine_.PrepareAndCountPages();
  });
  ShowPages();
}

void TfmPreview::UpdatePrintLimit() {
  const bool allowed = !pqEngine::IsPrintLimitUsedUp();
  acPrint_->setEnabled(allowed);
  acPrintCurrent_->setEnabled(allowed && hasPage_);
}

}  // namespace pq::fuPreview
