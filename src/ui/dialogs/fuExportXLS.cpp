/*
 * Asks for a file, a page range and options, and runs the export while the dialog is still open.
 * Accepting leads to FormCloseQuery, which validates the input and then exports; if either fails
 * the dialog stays, so ShowModal gives true only after an export that threw nothing. The page
 * edits are enabled by the second radio button and are filled with the full range when the first
 * is chosen, so DoExport reads the range from them either way.
 */
#include "ui/dialogs/fuExportXLS.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "output/pageExport.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::fuExportXLS {
namespace {

using pqSpinEdit::TpqSpinEdit;
using ui::New;

class TfmExportXLS : public ui::Form {
 public:
  TfmExportXLS(pqModel::TpqContent& report, int pageCount)
      : Form("TfmExportXLS", "报表导出为Excel文件"), report_(report), pageCount_(pageCount) {
    auto* rows = new QVBoxLayout;
    rows->addLayout(NewFileRow());
    rows->addWidget(NewRangeGroup());
    rows->addWidget(NewOptionsGroup());
    SetContent(rows, {.okName = "btnExport"});
    SetFileName(pqOutput::ProposedPageExportFile(report));
    // SetContent has made the button under this name, so the search must come after it.
    findChild<QPushButton*>("btnExport")->setFocus();
  }

 private:
  TpqSpinEdit* NewPageEdit(const char* name, int page) const {
    auto* edit = New<TpqSpinEdit>(
        name, TpqSpinEdit::Settings{.MinValue = 1, .MaxValue = static_cast<double>(pageCount_)});
    edit->SetAsInteger(page);
    edit->setEnabled(false);
    return edit;
  }

  QLayout* NewFileRow() {
    auto* browse = New<QToolButton>("SpeedButton1");
    browse->setIcon(ui::MakeIcon(ui::Icon::kFolder));
    browse->setToolTip("指定文件保存路径");
    On(browse, &QToolButton::clicked, [this] { SpeedButton1Click(); });
    edFileName_->setMinimumWidth(320);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::LabelFor(edFileName_, "文件"));
    row->addWidget(edFileName_);
    row->addWidget(browse);
    return row;
  }

  QWidget* NewRangeGroup() {
    rbAll_->setChecked(true);
    // One connection serves both choices: the two buttons exclude each other, so picking rbAll_
    // unchecks rb2_ and emits toggled as well.
    On(rb2_, &QRadioButton::toggled, [this] {
      pqUtils::EnableControls({sptFrom_, sptEnd_}, rb2_->isChecked());
    });
    auto* range = new QHBoxLayout;
    range->addWidget(rb2_);
    range->addWidget(sptFrom_);
    range->addWidget(new QLabel("至"));
    range->addWidget(sptEnd_);
    range->addWidget(new QLabel("页"));
    range->addStretch();
    auto* rows = new QVBoxLayout;
    rows->addWidget(rbAll_);
    rows->addLayout(range);
    return ui::Group("导出范围", rows);
  }

  QWidget* NewOptionsGroup() {
    cbOpenExcel_->setChecked(true);
    cbIgnoreMargin_->setChecked(true);
    auto* row = new QHBoxLayout;
    for (QCheckBox* box : {cbOpenExcel_, cbMultiSheet_, cbIgnoreMargin_}) row->addWidget(box);
    return ui::Group("选项", row);
  }

  // Blanks around the name are dropped, so an entry of spaces counts as empty. encodeName gives
  // the bytes that the file system expects, and SetFileName converts the other way.
  Path FileName() const { return QFile::encodeName(edFileName_->text().trimmed()).toStdString(); }
  void SetFileName(const Path& file) { edFileName_->setText(QFile::decodeName(file.c_str())); }

  void SpeedButton1Click() {
    const std::optional<Path> file = desktop::Current().ChooseFileToSave(
        {.filter = "Excel文档(*.xls)|*.xls|Html文档(*.htm)|*.htm"_t,
         .start = FileName(),
         .defaultExtension = "xls"_t});
    // A cancelled file dialog gives nothing and leaves the name as it was.
    if (file) SetFileName(*file);
  }

  bool FormCloseQuery(bool accepted) override {
    // A cancel closes at once. The export runs only after valid input, and its failure keeps the
    // dialog open for another try.
    return !accepted || (ValidateInput() && DoExport());
  }

  bool ValidateInput() {
    if (FileName().empty()) return Refuse("请输入文件名"_t, *edFileName_);
    // With all pages chosen the edits need no check, as DoExport overwrites them.
    if (!rb2_->isChecked()) return true;
    // Enter confirms the form without leaving an edit, which has then not yet checked itself.
    if (!sptFrom_->CheckValue() || !sptEnd_->CheckValue()) return false;
    // From 5 to 3 is refused; from 3 to 3 exports one page.
    if (sptEnd_->Value() < sptFrom_->Value()) return Refuse("请正确输入选定页面"_t, *sptFrom_);
    return true;
  }

  static bool Refuse(const Text& reason, QWidget& control) {
    vlUtils::ShowInfo(reason);
    control.setFocus();
    return false;
  }

  bool DoExport() {
    if (rbAll_->isChecked()) {
      sptFrom_->SetAsInteger(1);
      sptEnd_->SetAsInteger(pageCount_);
    }
    try {
      pqOutput::ExportPages(report_, pageCount_,
                            {.file = FileName(),
                             .firstPage = sptFrom_->GetAsInteger(),
                             .lastPage = sptEnd_->GetAsInteger(),
                             .sheetPerPage = cbMultiSheet_->isChecked(),
                             .ignoreMargin = cbIgnoreMargin_->isChecked(),
                             .openAfter = cbOpenExcel_->isChecked()});
      return true;
    } catch (const std::exception& error) {
      vlUtils::ShowError("导出到Excel时出错："_t + MessageOf(error));
      return false;
    }
  }

  pqModel::TpqContent& report_;
  // Must stay declared before the page edits: their initialisers call NewPageEdit, which takes the
  // upper limit from here, and members are initialised in the order of declaration.
  const int pageCount_;

  QLineEdit* edFileName_ = New<QLineEdit>("edFileName");
  QRadioButton* rbAll_ = New<QRadioButton>("rbAll", "所有页面");
  QRadioButton* rb2_ = New<QRadioButton>("RB2", "选定页面 从");
  TpqSpinEdit* sptFrom_ = NewPageEdit("SptFrom", 1);
  TpqSpinEdit* sptEnd_ = NewPageEdit("SptEnd", pageCount_);
  QCheckBox* cbOpenExcel_ = New<QCheckBox>("cbOpenExcel", "完成后打开文件");
  QCheckBox* cbMultiSheet_ = New<QCheckBox>("cbMultiSheet", "使用多个工作表");
  QCheckBox* cbIgnoreMargin_ = New<QCheckBox>("cbIgnoreMargin", "忽略页边距");
};

}  // namespace

bool ShowPageExport(pqModel::TpqContent& report, int pageCount) {
  return TfmExportXLS(report, pageCount).ShowModal();
}

}  // namespace pq::fuExportXLS
