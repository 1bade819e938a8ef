/*
 * Asks the user for a printer and the options of one print job, working directly on the caller's
 * printer object. Choosing a printer selects it there at once, then refreshes the status lines,
 * the papers offered for scaling and the page setting matched to the requested paper; a timer
 * keeps the status current. Closing with OK selects the chosen printer again, checks the numbers
 * and tries out the page text before the dialog may close. The widgets are then read into the
 * returned options, while a cancel puts the previous printer index back.
 */
#include "ui/dialogs/fuPrintDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include "foundation/vlUtils.h"
#include "output/pageSelection.h"
#include "printing/statusText.h"
#include "ui/dialogs/fuPrinterProperties.h"
#include "ui/widgets/form.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::fuPrintDialog {
namespace {

using pqOutput::JobOptions;
using pqOutput::PageListCheck;
using pqOutput::PrintRequest;
using pqPrinters::kVirtualPrinterIndex;
using pqSpinEdit::TpqSpinEdit;
using ui::New;

constexpr std::chrono::seconds kStatusInterval(3);

// The virtual printer is not offered, so the items after the first stand one before their printers.
int ItemOfPrinter(int index) { return std::max(index - 1, 0); }
// Undoes the shift of ItemOfPrinter: item 0 is printer 0, while item 1 is printer 2, because the
// virtual printer between them has no item.
int PrinterOfItem(int item) { return item < kVirtualPrinterIndex ? item : item + 1; }

// Two piles of three sheets, numbered as they will leave the printer.
class CollatePicture : public QWidget {
 public:
  explicit CollatePicture(const QCheckBox& collate) : collate_(collate) { setFixedSize(150, 56); }

 protected:
  // A checked box gives two piles numbered 1, 2, 3; an unchecked one gives three piles of two
  // equal numbers, 1 1, 2 2 and 3 3. The box is read at each paint, so a toggle shows after the
  // update() that NewCopiesGroup connects to it.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QColor(0x3C4653));
    painter.setBrush(Qt::white);
    const bool collated = collate_.isChecked();
    const int piles = collated ? 2 : 3;
    for (int pile = 0; pile < piles; ++pile) {
      // Runs from the rear sheet to the front one, so that sheet 0 is painted last and covers the
      // others. In a pile of three, sheet 2 starts at y = 22 - 18 = 4 and sheet 0 at 22, which
      // ends at 54 of the 56 pixels.
      for (int sheet = 6 / piles - 1; sheet >= 0; --sheet) {
        const QRect paper(pile * width() / piles + sheet * 12, 22 - sheet * 9, 26, 32);
        painter.drawRect(paper);
        painter.drawText(paper.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(1 + (collated ? sheet : pile)));
      }
    }
  }

 private:
  const QCheckBox& collate_;
};

// Keeps references to the printer and the request, so both must outlive the dialog.
// AskPrintOptions ensures this by running it modally from its own stack frame.
class TfmPrintDialog : public ui::Form {
 public:
  TfmPrintDialog(pqPrinters::TpqPrinter& printer, const PrintRequest& request)
      : Form("TfmPrintDialog", "打印"), printer_(printer), request_(request) {
    auto* groups = new QGridLayout;
    groups->addWidget(NewPrinterGroup(), 0, 0, 1, 2);
    groups->addWidget(NewPageRangeGroup(), 1, 0, 2, 1);
    groups->addWidget(NewCopiesGroup(), 1, 1);
    groups->addWidget(NewScaleGroup(), 2, 1);
    SetContent(groups, {.okName = "btnOK", .okCaption = "确认", .cancelCaption = "取消"});

    auto* statusTimer = new QTimer(this);
    // An inactive dialog does not ask, and neither does one whose printer gave no state the last
    // time. Choosing a printer or leaving its properties asks once more, and an answer sets the
    // polling going again.
    On(statusTimer, &QTimer::timeout, [this] {
      if (isActiveWindow() && printerAnswers_) ShowPrinterStatus();
    });
    statusTimer->start(kStatusInterval);
    // The combo box was filled before its signal was connected, so the initial printer needs this
    // direct call to get its status, scale papers and page setting.
    cboPrintersChange();
  }

  JobOptions Options() const {
    // Starting from the proposal lets options that have no widget here pass through unchanged.
    JobOptions options = request_.proposed;
    options.pages = PageText();
    // The cast relies on the items of cboPageSubset_ standing in the order of the PageSubset
    // enumerators.
    options.subset = static_cast<pqOutput::PageSubset>(cboPageSubset_->currentIndex());
    options.copies = copiesEdit_->GetAsInteger();
    options.collate = chkCollate_->isChecked();
    options.scalePaper = GetScaleOptions();
    return options;
  }

 private:
  QGroupBox* NewPrinterGroup() {
    TextList names = printer_.List().Names();
    // The erase must come before the items are set, since ItemOfPrinter counts without the virtual
    // printer. If that printer is the current one, the first item is shown instead.
    names.erase(names.begin() + kVirtualPrinterIndex);
    ui::SetItems(*cboPrinters_, names, ItemOfPrinter(printer_.PrinterIndex()));
    for (int item = 0; item < cboPrinters_->count(); ++item) {
      cboPrinters_->setItemIcon(item, ui::MakeIcon(ui::Icon::kPrint));
    }
    On(cboPrinters_, &QComboBox::currentIndexChanged, [this] { cboPrintersChange(); });
    cboPageSubset_->addItems({"全部页", "奇数页", "偶数页"});

    auto* choice = new QHBoxLayout;
    choice->addWidget(cboPrinters_, 1);
    choice->addWidget(NewButton("btnPrinterProp", "属性", [this] {
      printer_.PropertiesDialog(fuPrinterProperties::EditOptions);
      ShowPrinterStatus();
    }));
    auto* rows = new QFormLayout;
    rows->addRow(ui::LabelFor(cboPrinters_, "名称(&N):"), choice);
    rows->addRow("状态:", lblStatus_);
    rows->addRow("类型:", lblType_);
    rows->addRow("位置:", lblPosition_);
    rows->addRow("备注:", lblCommon_);
    rows->addRow("打印:", cboPageSubset_);
    cboPageSubset_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return ui::Group("打印机", rows);
  }

  QGroupBox* NewPageRangeGroup() {
    rdoAllPages_->setChecked(true);
    // rbdPrintCurPage_ stands for the from-to range, and changing either number picks it.
    fromEdit_->OnChange = toEdit_->OnChange = [this] { rbdPrintCurPage_->setChecked(true); };
    // Qt emits clicked for the user's click but not for setChecked, so the choice made in
    // eventFilter does not move the focus.
    On(rbdPrintPapges_, &QRadioButton::clicked, [this] { edtPages_->setFocus(); });
    edtPages_->installEventFilter(this);

    auto* fromTo = new QHBoxLayout;
    fromTo->addWidget(rbdPrintCurPage_);
    fromTo->addWidget(fromEdit_);
    fromTo->addWidget(new QLabel("到"));
    fromTo->addWidget(toEdit_);
    fromTo->addWidget(new QLabel("页"));
    auto* list = new QHBoxLayout;
    list->addWidget(rbdPrintPapges_);
    list->addWidget(edtPages_);
    auto* rows = new QVBoxLayout;
    rows->addWidget(rdoAllPages_);
    rows->addLayout(fromTo);
    rows->addLayout(list);
    rows->addWidget(new QLabel("输入页号或页范围,逗号分隔.例如: 1,3,5-12"));
    rows->addStretch();
    return ui::Group("页范围", rows);
  }

  QGroupBox* NewCopiesGroup() {
    // A maxCopies of 0 or less means that the request sets no limit.
    if (request_.maxCopies > 0) copiesEdit_->SetMaxValue(request_.maxCopies);
    copiesEdit_->SetAsInteger(request_.proposed.copies);
    chkCollate_->setChecked(request_.proposed.collate);
    auto* picture = New<CollatePicture>("imgCollate", *chkCollate_);
    On(chkCollate_, &QCheckBox::toggled, [picture] { picture->update(); });

    auto* rows = new QFormLayout;
    rows->addRow("打印份数:", copiesEdit_);
    rows->addRow(chkCollate_, picture);
    return ui::Group("打印份数", rows);
  }

  QGroupBox* NewScaleGroup() {
    // Sizes the box by a fixed number of characters instead of the longest paper name, so a
    // printer with long names does not widen the dialog.
    cmbScalePapers_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbScalePapers_->setMinimumContentsLength(14);
    auto* rows = new QFormLayout;
    rows->addRow("按纸型缩放:", cmbScalePapers_);
    return ui::Group("缩放", rows);
  }

  // Makes the shown item the printer's current one. The printer must be selected first, because
  // the status, the paper names and PrinterInfo() are all read from the current printer. Paper ids
  // are looked up anew for each printer, by the requested name and size, and the result goes into
  // a copy so that the request stays as it came.
  void cboPrintersChange() {
    printer_.SelectPrinter(PrinterOfItem(cboPrinters_->currentIndex()));
    chosenPrinter_ = printer_.PrinterIndex();
    ShowPrinterStatus();
    FillScalePapers();
    pqPrinters::PaperSetting paper = request_.paper;
    paper.paperId =
        pqOutput::MatchPaper(printer_.PrinterInfo(), request_.paperName, paper.width, paper.height);
    printer_.SetPageSetting(paper, pqPrinters::Force::kYes);
  }

  // Without a state the four lines are blanked and printerAnswers_ turns false, which keeps the
  // timer from asking again.
  void ShowPrinterStatus() {
    const auto state = printer_.State();
    printerAnswers_ = state.has_value();
    lblStatus_->setText(state ? ToQt(pqPrinters::StatusText(*state)) : "");
    lblType_->setText(state ? ToQt(state->driver) : "");
    lblPosition_->setText(state ? ToQt(state->location) : "");
    lblCommon_->setText(state ? ToQt(state->comment) : "");
  }

  void FillScalePapers() {
    TextList names = printer_.PrinterInfo().PaperNames();
    names.pop_back();  // The user-defined size.
    // This extra first item shifts the papers by one, and GetScaleOptions takes the shift off
    // again.
    names.insert(names.begin(), "无缩放"_t);
    ui::SetItems(*cmbScalePapers_, names);
  }

  pqOutput::ScalePaper GetScaleOptions() const {
    // Covers both the "no scaling" item 0 and the -1 of an empty choice. Otherwise item 3, for
    // example, is Paper(2) of the current printer.
    if (cmbScalePapers_->currentIndex() < 1) return {};
    const auto paper = printer_.PrinterInfo().Paper(cmbScalePapers_->currentIndex() - 1);
    return {paper.Id, paper.Width, paper.Height};
  }

  // Puts all three ways of choosing into one notation: a bill of 12 pages gives "1-12" for all
  // pages, a range from 3 to 5 gives "3-5", and a list is passed on as typed.
  Text PageText() const {
    if (rdoAllPages_->isChecked()) return Format("1-%d"_t, request_.pageCount);
    if (rbdPrintPapges_->isChecked()) return FromQt(edtPages_->text());
    return Format("%d-%d"_t, fromEdit_->GetAsInteger(), toEdit_->GetAsInteger());
  }

  // Returning false keeps the dialog open. A cancel passes unchecked, so bad input cannot trap the
  // user.
  bool FormCloseQuery(bool accepted) override {
    if (!accepted) return true;
    // The host may have printed another report meanwhile, on the same printer object.
    printer_.SelectPrinter(chosenPrinter_);
    if (!copiesEdit_->CheckValue() || !fromEdit_->CheckValue() || !toEdit_->CheckValue()) {
      return false;
    }
    edtPages_->setText(edtPages_->text().trimmed());
    const PageListCheck check = pqOutput::CheckPageList(FromQt(edtPages_->text()));
    if (check == PageListCheck::kBadCharacter) {
      vlUtils::ShowMessageBox("警告"_t, "Page Number Setting Error!"_t, {vlUtils::Icon::kError});
    }
    // The order matters: IsPrintable runs just for a list that passed the check, and it shows its
    // own message, so the user does not get two for one mistake.
    if (check != PageListCheck::kValid || !IsPrintable(PageText())) {
      edtPages_->setFocus();
      return false;
    }
    return true;
  }

  // Whether the printer output can read the list and finds a page of the bill in it; else tells
  // why, in the words of a failed print.
  bool IsPrintable(const Text& pages) const {
    // The selection is only tried out here and its result dropped, since the options carry the
    // page text itself. An empty result, as when the subset leaves none of the listed pages, gets
    // a warning, while text that cannot be read arrives as an exception.
    try {
      const auto subset = static_cast<pqOutput::PageSubset>(cboPageSubset_->currentIndex());
      if (!pqOutput::SelectPages(pages, subset, request_.pageCount).empty()) return true;
      vlUtils::ShowMessageBox("警告"_t, pqOutput::NoPageChosen(request_.pageCount),
                              {vlUtils::Icon::kWarning});
      return false;
    } catch (const Exception& error) {
      vlUtils::ShowMessageBox("警告"_t, error.Message(), {vlUtils::Icon::kError});
      return false;
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Merely tabbing through the edit on the way to OK must not change what is printed.
    const bool isEntered = event->type() == QEvent::MouseButtonPress ||
                           (event->type() == QEvent::KeyRelease && !edtPages_->text().isEmpty());
    // A mouse press counts at once, but a key counts on its release, when the typed character is
    // already in the text. The event itself goes on to the edit through the base class.
    if (watched == edtPages_ && isEntered) rbdPrintPapges_->setChecked(true);
    return Form::eventFilter(watched, event);
  }

  // What the spooler says is no markup, and must not widen the dialog.
  static QLabel* NewStatusLabel(const char* name) {
    auto* label = New<QLabel>(name);
    label->setTextFormat(Qt::PlainText);
    label->setMaximumWidth(480);
    return label;
  }

  // Limits the number to the pages of the bill. The factor 1.0 is there because braces refuse to
  // turn an int variable into a double. request_ must be declared before the edits, whose
  // initializers call this.
  TpqSpinEdit* NewPageEdit(const char* name, int page) const {
    return New<TpqSpinEdit>(name, TpqSpinEdit::Settings{1, 1.0 * request_.pageCount, 1.0 * page});
  }

  pqPrinters::TpqPrinter& printer_;
  const PrintRequest& request_;
  int chosenPrinter_ = pqPrinters::kDefaultPrinterIndex;
  bool printerAnswers_ = false;  // Asking a silent one again and again would freeze the dialog.

  QComboBox* cboPrinters_ = New<QComboBox>("cboPrinters");
  QLabel* lblStatus_ = NewStatusLabel("lblStatus");
  QLabel* lblType_ = NewStatusLabel("lblType");
  QLabel* lblPosition_ = NewStatusLabel("lblPosition");
  QLabel* lblCommon_ = NewStatusLabel("lblCommon");
  QComboBox* cboPageSubset_ = New<QComboBox>("cboPageSubset");
  QRadioButton* rdoAllPages_ = New<QRadioButton>("rdoAllPages", "全部(&A)");
  QRadioButton* rbdPrintCurPage_ = New<QRadioButton>("rbdPrintCurPage", "页码范围：从(&F)");
  QRadioButton* rbdPrintPapges_ = New<QRadioButton>("rbdPrintPapges", "页(&P):");
  TpqSpinEdit* fromEdit_ = NewPageEdit("FromEdit", 1);
  // Starts on the last page, so that with FromEdit on 1 an untouched range means the whole bill.
  TpqSpinEdit* toEdit_ = NewPageEdit("ToEdit", request_.pageCount);
  QLineEdit* edtPages_ = New<QLineEdit>("edtPages");
  TpqSpinEdit* copiesEdit_ = New<TpqSpinEdit>("CopiesEdit", TpqSpinEdit::Settings{.MinValue = 1});
  QCheckBox* chkCollate_ = New<QCheckBox>("chkCollate", "逐份打印");
  QComboBox* cmbScalePapers_ = New<QComboBox>("cmbScalePapers");
};

}  // namespace

std::optional<JobOptions> AskPrintOptions(pqPrinters::TpqPrinter& printer,
                                          const PrintRequest& request) {
  const int previousPrinterIndex = printer.PrinterIndex();
  TfmPrintDialog dialog(printer, request);
  if (dialog.ShowModal()) return dialog.Options();
  // The dialog selects a printer as soon as it opens and again with each choice, so a cancel has
  // to undo that here.
  printer.SetPrinterIndex(previousPrinterIndex);
  return std::nullopt;
}

}  // namespace pq::fuPrintDialog
