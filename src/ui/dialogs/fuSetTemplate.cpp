#include "ui/dialogs/fuSetTemplate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "printing/pqPOSPrint.h"
#include "ui/dialogs/fuSelectField.h"
#include "ui/dialogs/sortFieldsEditor.h"
#include "ui/dialogs/templateOptions.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"
#include "ui/widgets/radioGroup.h"

namespace pq::fuSetTemplate {
namespace {

using enum Switch;
using pqSpinEdit::TpqSpinEdit;
using ui::New;

enum Page { kGeneralPage, kSortPage, kFenDanPage };
enum Corner { kTopLeft, kBottomRight };

// An edit that keeps `number` up to date.
TpqSpinEdit* NewNumberEdit(const char* name, int& number, int maximum) {
  auto* edit = New<TpqSpinEdit>(
      name, TpqSpinEdit::Settings{.MinValue = 1,
                                  .MaxValue = static_cast<double>(maximum),
                                  .Value = static_cast<double>(number),
                                  .MaxLength = static_cast<int>(std::to_string(maximum).size())});
  edit->OnChange = [edit, &number] { number = edit->GetAsInteger(); };
  return edit;
}

void ShowNumber(TpqSpinEdit& edit, int number) {
  if (edit.GetAsInteger() != number) edit.SetAsInteger(number);
}

void ShowCount(QLabel& label, TpqSpinEdit& edit, const Text& caption, int count) {
  label.setText(ToQt(caption));
  label.setVisible(!caption.IsEmpty());
  edit.setVisible(!caption.IsEmpty());
  ShowNumber(edit, count);
}

class TfmSetTemplate : public ui::Form {
 public:
  TfmSetTemplate(pqEngine::TpqEngine& engine, const pqModel::PrintOptions& print)
      : Form("TfmSetTemplate", "报表属性设置"), engine_(engine), options_(print) {
    pcMain_->setUsesScrollButtons(false);
    pcMain_->addTab(NewGeneralPage(), "报表属性");
    pcMain_->addTab(NewSortPage(), "明细排序");
    pcMain_->addTab(NewFenDanPage(), "分单打印");
    On(pcMain_, &QTabWidget::currentChanged, [this] {
      if (pcMain_->currentIndex() == kSortPage) sortFields_->setFocus();
    });
    SetContent(pcMain_);
    UpdateControls();
  }

  const TemplateOptions& Options() const { return options_; }
  bool TopLeftWatermark() const { return rgTopLeftWatermark_->ItemIndex() == kTopLeft; }

 private:
  QCheckBox* NewSwitch(Switch option, const char* name, const QString& caption) {
    auto* box = New<QCheckBox>(name, caption);
    switches_[option] = box;
    On(box, &QCheckBox::clicked, [=, this] {
      options_.Set(option, box->isChecked());
      if (option == kDetailSort) sortFields_->ShowKeys();
      UpdateControls();
    });
    return box;
  }

  QWidget* NewGeneralPage() {
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(ui::LabelFor(edFixLineCount_, "最大数据行"));
    numbers->addWidget(edFixLineCount_, 1);
    numbers->addSpacing(18);
    numbers->addWidget(ui::LabelFor(edTablePerPage_, "每页表数"));
    numbers->addWidget(edTablePerPage_, 1);

    auto* rows = new QVBoxLayout;
    rows->addLayout(numbers);
    rows->addSpacing(6);
    rows->addLayout(NewGeneralSwitches());
    rows->addWidget(rgTopLeftWatermark_);
    rows->addStretch();
    rows->addWidget(lbOnePageHint_);
    QWidget* page = ui::Panel(rows);
    ui::KeepRoomWhenHidden(*lbOnePageHint_);
    rgTopLeftWatermark_->setVisible(pqUtils::HasWatermark());
    rgTopLeftWatermark_->SetItemIndex(pqUtils::TopLeftWatermark() ? kTopLeft : kBottomRight);
    return page;
  }

  QLayout* NewGeneralSwitches() {
    const QString posRemark = hasPos_ ? "" : "(不支持，因为没有安装POS打印软件)";
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->addWidget(NewSwitch(kFixRow, "cbFixRow", "固定行数"), 0, 0);
    grid->addWidget(NewSwitch(kAutoCalLineCount, "chkAutoCalLineCount", "自动计算表格行数"), 1, 0);
    grid->addWidget(NewSwitch(kOnePage, "cbOnePage", "连续打印"), 2, 0);
    grid->addWidget(NewSwitch(kNewTable, "cbNewTable", "换页加表头"), 3, 0);
    grid->addWidget(NewSwitch(kShowAllTotal, "cbShowAllTotal", "每页都显示总计"), 4, 0);
    grid->addWidget(NewSwitch(kPrintGridLine, "cbPrintGridLine", "打印表格线"), 0, 1);
    grid->addWidget(NewSwitch(kWordWrap, "cbWordWrap", "允许折行"), 1, 1);
    grid->addWidget(NewSwitch(kRemoveEmptyLines, "cbRemoveEmptyLine", "消除空行"), 2, 1);
    grid->addWidget(NewSwitch(kQuickPrint, "cbQuickPrint", "立即打印"), 3, 1);
    grid->addWidget(NewSwitch(kUsePos, "cbUsePOS", "使用POS打印" + posRemark), 5, 0, 1, 2);
    switches_[kOnePage]->setToolTip("激光打印机一般不支持连续打印");
    return grid;
  }

  QWidget* NewSortPage() {
    auto* rows = new QVBoxLayout;
    rows->addWidget(NewSwitch(kDetailSort, "cbDetailSort", "明细排序"));
    rows->addWidget(sortFields_);
    return ui::Panel(rows, "tsDetailSort");
  }

  QWidget* NewFenDanPage() {
    rgFenDanMode_->OnClick = [this] {
      options_.SetFenDanMode(static_cast<pqEngine::SplitKeyMode>(rgFenDanMode_->ItemIndex() + 1));
      UpdateControls();
    };
    auto* counts = new QGridLayout;
    counts->addWidget(lbFenDanBegin_, 1, 0, Qt::AlignRight);
    counts->addWidget(edFenDanBegin_, 1, 1);
    counts->addWidget(lbFenDanEnd_, 2, 0, Qt::AlignRight);
    counts->addWidget(edFenDanEnd_, 2, 1);
    counts->setRowStretch(0, 1);
    counts->setRowStretch(3, 1);

    auto* conditions = new QGridLayout(grbFendan_);
    conditions->addLayout(NewFenDanFieldRow(), 0, 0, 1, 2);
    conditions->addWidget(rgFenDanMode_, 1, 0);
    conditions->addLayout(counts, 1, 1);
    conditions->addWidget(NewSwitch(kFenDanOnePage, "cbFenDanOnePage", "分单＋连续打印"), 2, 0);
    conditions->addWidget(NewSwitch(kSplitAndCount, "cbSplitAndCount", "分单后只打印汇总数据"), 2,
                          1);
    conditions->setColumnStretch(0, 1);
    conditions->setColumnStretch(1, 1);
    auto* rows = new QVBoxLayout;
    rows->addWidget(NewSwitch(kFenDan, "cbFenDan", "分单打印"));
    rows->addWidget(grbFendan_);
    return ui::Panel(rows);
  }

  QLayout* NewFenDanFieldRow() {
    edFenDanField_->setReadOnly(true);
    QPushButton* choose = NewButton("btnFenDanField", "", [this] {
      // A cancelled choice leaves the field as it was.
      const Text field = fuSelectField::SelectDetailField(engine_);
      if (!field.IsEmpty()) options_.SetFenDanField(field);
      UpdateControls();
    });
    choose->setIcon(ui::MakeIcon(ui::Icon::kField));
    choose->setToolTip("选择分单字段");
    auto* row = new QHBoxLayout;
    row->addWidget(ui::LabelFor(choose, "分单字段"));
    row->addWidget(edFenDanField_);
    row->addWidget(choose);
    return row;
  }

  void UpdateControls() {
    for (const auto& [option, box] : switches_) {
      box->setChecked(options_.IsOn(option));
      box->setEnabled(option == kUsePos ? hasPos_ : options_.IsEnabled(option));
    }
    ShowNumber(*edFixLineCount_, options_.FixLineCount);
    ShowNumber(*edTablePerPage_, options_.TablePerPage);
    edFixLineCount_->setEnabled(options_.IsFixLineCountEnabled());
    edTablePerPage_->setEnabled(options_.IsTablePerPageEnabled());
    lbOnePageHint_->setVisible(options_.IsOn(kOnePage));

    grbFendan_->setEnabled(options_.IsOn(kFenDan));
    edFenDanField_->setText(ToQt(options_.FenDanField()));
    rgFenDanMode_->SetItemIndex(std::max(static_cast<int>(options_.FenDanMode()), 0) - 1);
    ShowCount(*lbFenDanBegin_, *edFenDanBegin_, options_.FenDanBeginCaption(),
              options_.FenDanBegin);
    ShowCount(*lbFenDanEnd_, *edFenDanEnd_, options_.FenDanEndCaption(), options_.FenDanEnd);
  }

  bool FormCloseQuery(bool accepted) override {
    if (!accepted) return true;
    if (!CheckNumbers()) return false;
    const std::vector<Complaint> complaints = options_.ValidateOptions();
    for (const Complaint& complaint : complaints) {
      vlUtils::ShowInfo(complaint.message);
      if (!complaint.aboutTablePerPage) continue;
      pcMain_->setCurrentIndex(kGeneralPage);
      edTablePerPage_->setFocus();
    }
    return complaints.empty();
  }

  pqEngine::TpqEngine& engine_;
  TemplateOptions options_;
  const bool hasPos_ = pqPOSPrint::PosPrintAvailable();

  std::map<Switch, QCheckBox*> switches_;
  QTabWidget* pcMain_ = New<QTabWidget>("pcMain");
  TpqSpinEdit* edFixLineCount_ =
      NewNumberEdit("edFixLineCount", options_.FixLineCount, kMaxFixLineCount);
  TpqSpinEdit* edTablePerPage_ =
      NewNumberEdit("edTablePerPage", options_.TablePerPage, kMaxTablePerPage);
  ui::RadioGroup* rgTopLeftWatermark_ =
      new ui::RadioGroup("rgTopLeftWatermark", "签名打印位置", {"左上角", "右下角"}, 2);
  QLabel* lbOnePageHint_ =
      New<QLabel>("lbOnePageHint", "如果连续打印不正常，请更换EPSON LQ1600k驱动");
  SortFieldsEditor* sortFields_ = new SortFieldsEditor(engine_, options_);
  QGroupBox* grbFendan_ = New<QGroupBox>("grbFendan", "分单条件");
  QLineEdit* edFenDanField_ = New<QLineEdit>("edFenDanField");
  ui::RadioGroup* rgFenDanMode_ = new ui::RadioGroup(
      "rgFenDanMode", "数据字段值匹配条件",
      {"整个字段", "左边几位", "右边几位", "从第几位到第几位", "整个字段，但忽略空值"});
  QLabel* lbFenDanBegin_ = New<QLabel>("lbFenDanBegin");
  QLabel* lbFenDanEnd_ = New<QLabel>("lbFenDanEnd");
  TpqSpinEdit* edFenDanBegin_ =
      NewNumberEdit("edFenDanBegin", options_.FenDanBegin, kMaxFenDanCount);
  TpqSpinEdit* edFenDanEnd_ = NewNumberEdit("edFenDanEnd", options_.FenDanEnd, kMaxFenDanCount);
};

}  // namespace

bool Execute(pqEngine::TpqEngine& engine, pqModel::TpqModel& model) {
  TfmSetTemplate form(engine, model.Print);
  if (!form.ShowModal()) return false;

  // The settings file may hold a corner that this process has not read yet.
  if (form.TopLeftWatermark() != pqUtils::TopLeftWatermark()) {
    pqUtils::SetTopLeftWatermark(form.TopLeftWatermark());
  }
  const bool summarized = model.Print.SplitAndCount();
  form.Options().WriteTo(model.Print);
  if (model.Print.SplitAndCount() != summarized) engine.ClearSplitSummary();
  return true;
}

}  // namespace pq::fuSetTemplate
