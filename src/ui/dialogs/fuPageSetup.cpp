/*
 * Edits a copy of a page setting and hands it back to the caller on acceptance. The controls for
 * paper, orientation, size, bin and margins write to setting_ as the user changes them; the
 * printer name, paper name, copies and save option are read when the form closes. UpdateControls
 * goes the other way, from setting_ to the controls, and updating_ keeps the handlers quiet
 * meanwhile. PrinterChanged fills the paper and bin lists, so it has to run before they are used.
 * On acceptance the checks come first, and then the setting is applied to the printer.
 */
#include "ui/dialogs/fuPageSetup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

#include "base/pqUtils.h"
#include "foundation/vlLog.h"
#include "foundation/vlUtils.h"
#include "platform/canvas/pdfDocument.h"
#include "platform/core/scope.h"
#include "printing/printableArea.h"
#include "ui/widgets/form.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::fuPageSetup {
namespace {

using namespace pqPrinters;
using pqSpinEdit::TpqSpinEdit;
using ui::New;

// The edits show centimetres; sizes are kept in tenths of a millimetre and margins in millimetres.
constexpr double kSizeUnitsPerCm = 100;
constexpr double kMarginUnitsPerCm = 10;
constexpr double kLongestCm = 1000;
// Sizes divided by this compare with margins: a height of 2970 holds 297 margin units.
constexpr double kSizeUnitsPerMarginUnit = kSizeUnitsPerCm / kMarginUnitsPerCm;

// The page with its printable area, in small.
class TpqPageImage : public QWidget {
 public:
  explicit TpqPageImage(const TpqPageSetting& setting) : setting_(setting) {
    setMinimumSize(170, 190);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A size edit may stand at 0 while the user types, and the margins below are divided by Width.
    if (setting_.Width <= 0 || setting_.Height <= 0) return;
    constexpr int kShadow = 5;
    // The spare pixels are for the shadow and the outline. At the minimum size, 170 by 190, the
    // room is 164 by 184, and a page of 2100 by 2970 becomes 130 by 184.
    const QSize room = size() - QSize(kShadow + 1, kShadow + 1);
    QRect page({}, QSize(setting_.Width, setting_.Height).scaled(room, Qt::KeepAspectRatio));
    page.moveCenter(QRect({}, room).center());
    // From millimetres to pixels: on that page a margin of 15 gives 15 * 10 * 130 / 2100, about 9.
    // The scale of the width serves for the height too, because the aspect ratio is kept.
    const auto margin = [&](int side) {
      return setting_.Margin(side) * 10 * page.width() / setting_.Width;
    };
    const QRectF printable = QRectF(page).marginsRemoved(
        {margin(kLeftMargin), margin(kTopMargin), margin(kRightMargin), margin(kBottomMargin)});

    QPainter painter(this);
    painter.fillRect(page.translated(kShadow, kShadow), QColor(0x808080));
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    // Margins that use up the page leave no valid rectangle, and then just the page is drawn.
    if (printable.isValid()) painter.drawRect(printable.toRect());
  }

 private:
  // Refers to the form's own setting, so a change shows with the next update() and need not be
  // passed on.
  const TpqPageSetting& setting_;
};

TpqSpinEdit* NewLengthEdit(const char* name, double step) {
  return New<TpqSpinEdit>(name,
                          TpqSpinEdit::Settings{.MaxValue = kLongestCm,
                                                .ValueType = pqSpinEdit::TPQValueType::pqvtFloat,
                                                .Increment = step});
}

// While the user types, an edit may hold anything.
double LengthIn(const TpqSpinEdit& edit) { return std::clamp(edit.Value(), 0.0, kLongestCm); }

class TfmPageSetup : public ui::Form {
 public:
  explicit TfmPageSetup(const TpqPageSetting& setting)
      : Form("TfmPageSetup", "页面设置"), setting_(setting) {
    pages_->setUsesScrollButtons(false);
    // The refusals on closing jump to a tab by its index, 0 for paper and 1 for margins, so this
    // order must stay.
    pages_->addTab(NewPaperPage(), "纸张类型(&S)");
    pages_->addTab(NewMarginsPage(), "页边距(&M)");
    pages_->addTab(NewSourcePage(), "纸张来源(&P)");
    pages_->addTab(NewOtherPage(), "其它");
    auto* picture = new QVBoxLayout;
    picture->addWidget(pageImage_);
    auto* printerRow = new QFormLayout;
    printerRow->addRow("打印机:", cboPrinterNames_);

    auto* whole = new QGridLayout;
    whole->addLayout(printerRow, 0, 0, 1, 2);
    whole->addWidget(pages_, 1, 0);
    whole->addWidget(ui::Group("预览", picture, "grbPreview"), 1, 1);
    SetContent(whole, {.okName = "btnOK", .okCaption = "确认", .cancelCaption = "取消"});

    ui::SetItems(*cboPrinterNames_, printer_->List().Names(), printer_->PrinterIndex());
    // Connected after the list is filled, so that PrinterChanged runs once here, by the explicit
    // call.
    On(cboPrinterNames_, &QComboBox::currentIndexChanged, [this] { PrinterChanged(); });
    PrinterChanged();
  }

  const TpqPageSetting& Setting() const { return setting_; }

 private:
  QWidget* NewPaperPage() {
    On(cmbPaperNames_, &QComboBox::currentIndexChanged,
       UnlessUpdating([this] { cmbPaperNamesChange(); }));
    widthEdit_->OnChange = heightEdit_->OnChange = UnlessUpdating([this] { SizeChanged(); });
    // One handler covers both orientations, as the two buttons exclude each other. UpdateControls
    // then shows the setting as SetOrientation left it.
    On(rdbLandscape_, &QRadioButton::toggled, UnlessUpdating([this] {
         setting_.SetOrientation(rdbLandscape_->isChecked());
         UpdateControls();
       }));
    rdbPortrait_->setIcon(ui::MakeIcon(ui::Icon::kPortrait));
    rdbLandscape_->setIcon(ui::MakeIcon(ui::Icon::kLandscape));
    cmbPaperNames_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbPaperNames_->setMinimumContentsLength(22);

    auto* orientations = new QHBoxLayout;
    orientations->addWidget(rdbPortrait_);
    orientations->addWidget(rdbLandscape_);
    auto* rows = new QFormLayout;
    rows->addRow("大小:", cmbPaperNames_);
    rows->addRow("宽度(厘米):", widthEdit_);
    rows->addRow("高度(厘米):", heightEdit_);
    rows->addRow(ui::Group("打印方向", orientations));
    return ui::Panel(rows);
  }

  QWidget* NewMarginsPage() {
    auto* rows = new QFormLayout;
    rows->addRow("上(厘米):", topEdit_ = NewMarginEdit("TopEdit", kTopMargin));
    rows->addRow("下(厘米):", NewMarginEdit("BottomEdit", kBottomMargin));
    rows->addRow("左(厘米):", leftEdit_ = NewMarginEdit("LeftEdit", kLeftMargin));
    rows->addRow("右(厘米):", NewMarginEdit("RightEdit", kRightMargin));
    return ui::Panel(rows);
  }

  TpqSpinEdit* NewMarginEdit(const char* name, MarginIndex side) {
    TpqSpinEdit* edit = NewLengthEdit(name, 0.1);
    // Set before OnChange is attached, so this filling does not write back to the setting. A
    // margin of 15 shows as 1.5.
    edit->SetValue(setting_.Margin(side) / kMarginUnitsPerCm);
    edit->OnChange = [this, edit, side] {
      setting_.SetMargin(side, LengthIn(*edit) * kMarginUnitsPerCm);
      pageImage_->update();
    };
    return edit;
  }

  QWidget* NewSourcePage() {
    On(lstBinNames_, &QListWidget::currentRowChanged,
       UnlessUpdating([this] { setting_.Bin = Info().BinID(lstBinNames_->currentRow()); }));
    // The list takes the height that the other pages need, and no more.
    lstBinNames_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* row = new QGridLayout;
    row->addWidget(ui::LabelFor(lstBinNames_, "纸张来源:"), 0, 0, Qt::AlignTop);
    row->addWidget(lstBinNames_, 0, 1);
    return ui::Panel(row);
  }

  QWidget* NewOtherPage() {
    chkSavePrintName_->setChecked(setting_.SavePrinterName);
    seprintCount_->SetAsInteger(setting_.PrintCount);
    auto* options = new QFormLayout;
    options->addRow(chkSavePrintName_);
    options->addRow("打印份数:", seprintCount_);
    auto* rows = new QVBoxLayout;
    rows->addWidget(ui::Group("选项", options));
    rows->addStretch();
    return ui::Panel(rows);
  }

  // The flag is looked at when the event arrives, not when the handler is wrapped. Without it,
  // filling the paper list in PrinterChanged would run cmbPaperNamesChange and replace the paper
  // of the setting by one the user did not pick.
  std::function<void()> UnlessUpdating(std::function<void()> handler) {
    return [this, run = std::move(handler)] {
      if (!updating_) run();
    };
  }

  // The printer picked in the box; printer_ itself is not switched to it before ApplyToPrinter.
  TpqPrinterInfo& Info() const { return printer_->List().Items(cboPrinterNames_->currentIndex()); }
  // The last paper in a printer's list stands for a size that the user enters.
  bool HasUserPaper() const { return setting_.PaperID == Info().LastPaperID(); }

  void PrinterChanged() {
    const ScopedValue filling(updating_, true);
    ui::SetItems(*cmbPaperNames_, Info().PaperNames());
    lstBinNames_->clear();
    lstBinNames_->addItems(ui::ToQtList(Info().BinNames()));
    // Going through the index gives an id from the new printer's own list, as the old id may not
    // occur there.
    setting_.PaperID = Info().PaperID(Info().IndexOfPaper(setting_.PaperID));
    UpdateControls();
  }

  void UpdateControls() {
    const ScopedValue filling(updating_, true);
    (setting_.Landscape() ? rdbLandscape_ : rdbPortrait_)->setChecked(true);
    widthEdit_->SetValue(setting_.Width / kSizeUnitsPerCm);
    heightEdit_->SetValue(setting_.Height / kSizeUnitsPerCm);
    lstBinNames_->setCurrentRow(Info().IndexOfBin(setting_.Bin));
    cmbPaperNames_->setCurrentIndex(Info().IndexOfPaper(setting_.PaperID));
    pqUtils::EnableControls({widthEdit_, heightEdit_}, HasUserPaper());
    pageImage_->update();
  }

  void cmbPaperNamesChange() {
    const TPaperInfo paper = Info().Paper(cmbPaperNames_->currentIndex());
    setting_.PaperID = paper.Id;
    // Needs the new PaperID, set just above. The sides of a listed paper are swapped for
    // landscape: 2100 by 2970 gives Width 2970 and Height 2100. For the user's own paper the
    // present size stays as a start.
    if (!HasUserPaper()) {
      setting_.Width = setting_.Landscape() ? paper.Height : paper.Width;
      setting_.Height = setting_.Landscape() ? paper.Width : paper.Height;
    }
    UpdateControls();
  }

  void SizeChanged() {
    // Rounds instead of cutting off: 0.29 * 100 comes out just under 29 in a double and must give
    // 29. UpdateControls is not called here, as it would rewrite the edit being typed in.
    setting_.Width = std::lrint(LengthIn(*widthEdit_) * kSizeUnitsPerCm);
    setting_.Height = std::lrint(LengthIn(*heightEdit_) * kSizeUnitsPerCm);
    pageImage_->update();
  }

  bool FormCloseQuery(bool accepted) override {
    if (!accepted) return true;
    // The first check that fails keeps the form open, and nothing is sent to the printer.
    if (!CheckNumbers() || !IsPrintableSize() || !LeavesRoomInsideMargins()) return false;
    setting_.PaperName = FromQt(cmbPaperNames_->currentText());
    setting_.PrinterName = FromQt(cboPrinterNames_->currentText());
    setting_.SavePrinterName = chkSavePrintName_->isChecked();
    setting_.PrintCount = seprintCount_->GetAsInteger();
    try {
      ApplyToPrinter();
    } catch (const std::exception& error) {
      // A style may be set up for a printer that cannot be asked just now.
      vlLog::GetLog().LogDebug(MessageOf(error));
    }
    return true;
  }

  // A size of the user's own that no page could have is refused here, and not when printing.
  bool IsPrintableSize() {
    if (!HasUserPaper()) return true;
    try {
      canvas::RequirePrintablePaper({setting_.Width, setting_.Height});
      return true;
    } catch (const Exception& error) {
      vlUtils::ShowMessageBox("警告"_t, error.Message(), {vlUtils::Icon::kError});
      pages_->setCurrentIndex(0);
      widthEdit_->setFocus();
      return false;
    }
  }

  // Margins that the paper cannot hold are refused here: they would print nothing past the first
  // rows of a bill.
  bool LeavesRoomInsideMargins() {
    try {
      RequireRoomInsideMargins(setting_);
      return true;
    } catch (const Exception& error) {
      vlUtils::ShowMessageBox("警告"_t, error.Message(), {vlUtils::Icon::kError});
      // The focus goes to the pair that is too large: top 200 and bottom 100 exceed the 297 of a
      // height of 2970, so the top edit gets it. Otherwise the left edit stands for left and
      // right.
      pages_->setCurrentIndex(1);
      (setting_.Margin(kTopMargin) + setting_.Margin(kBottomMargin) >=
               setting_.Height / kSizeUnitsPerMarginUnit
           ? topEdit_
           : leftEdit_)
          ->setFocus();
      return false;
    }
  }

  void ApplyToPrinter() {
    // The printer is switched first, so that the page setting goes to the one chosen.
    printer_->SetPrinterIndex(cboPrinterNames_->currentIndex());
    printer_->SetPageSetting(
        {setting_.PaperID, setting_.Width, setting_.Height, setting_.Bin, setting_.Landscape()});
    const auto printable = WithPrintableMargins(setting_, *printer_);
    if (!printable) return;
    const vlUtils::Answer answer = vlUtils::ShowMessageBox(
        "警告"_t, "有一处或多处页边距设置了页面的可打印区域之外，是否自动调整页边距？"_t,
        {vlUtils::Icon::kWarning, vlUtils::Buttons::kYesNo});
    // After a No the margins stay as entered, and the form closes all the same.
    if (answer == vlUtils::Answer::kYes) setting_ = *printable;
  }

  const std::shared_ptr<TpqPrinter> printer_ = Printer();
  // A copy, so a cancel leaves the caller's setting alone. It must stay declared before
  // pageImage_, whose initialiser takes it.
  TpqPageSetting setting_;
  bool updating_ = false;  // The controls are being filled from the setting.

  QTabWidget* pages_ = New<QTabWidget>("PageControl1");
  QComboBox* cboPrinterNames_ = New<QComboBox>("cboPrinterNames");
  QComboBox* cmbPaperNames_ = New<QComboBox>("cmbPaperNames");
  TpqSpinEdit* widthEdit_ = NewLengthEdit("WidthEdit", 1);
  TpqSpinEdit* heightEdit_ = NewLengthEdit("HeightEdit", 1);
  TpqSpinEdit* topEdit_ = nullptr;  // Made with the page of margins.
  TpqSpinEdit* leftEdit_ = nullptr;
  QRadioButton* rdbPortrait_ = New<QRadioButton>("rdbPortrait", "纵向(&P)");
  QRadioButton* rdbLandscape_ = New<QRadioButton>("rdbLandscape", "横向(&L)");
  QListWidget* lstBinNames_ = New<QListWidget>("lstBinNames");
  QCheckBox* chkSavePrintName_ = New<QCheckBox>("chkSavePrintName", "允许保存打印机名称");
  TpqSpinEdit* seprintCount_ = New<TpqSpinEdit>("seprintCount", TpqSpinEdit::Settings{1, 1000});
  TpqPageImage* pageImage_ = New<TpqPageImage>("PageImage", setting_);
};

}  // namespace

bool Execute(TpqPageSetting& setting) {
  TfmPageSetup form(setting);
  if (!form.ShowModal()) return false;
  setting = form.Setting();
  return true;
}

}  // namespace pq::fuPageSetup
