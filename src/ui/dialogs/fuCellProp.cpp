#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "foundation/vlUtils.h"
#include "platform/files/files.h"
#include "ui/dialogs/cellControls.h"
#include "ui/dialogs/cellDialogs.h"
#include "ui/widgets/colorButton.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::fuCellProp {
namespace {

using namespace pqModel;
using pqEditor::TpqEditor;
using pqSpinEdit::TpqSpinEdit;
using ui::BorderControls;
using ui::New;

struct Choice {
  const char* name;
  const char* caption;
  int value;
};

constexpr Choice kDiagonals[] = {{"cbLeftDiagonal1", "左斜线1", kLeftDiagonal1},
                                 {"cbLeftDiagonal2", "左斜线2", kLeftDiagonal2},
                                 {"cbLeftDiagonal3", "左斜线3", kLeftDiagonal3},
                                 {"cbRightDiagonal1", "右斜线1", kRightDiagonal1},
                                 {"cbRightDiagonal2", "右斜线2", kRightDiagonal2},
                                 {"cbRightDiagonal3", "右斜线3", kRightDiagonal3}};

// Stands for any count of decimals.
constexpr int kFixedDecimals = 0;
constexpr int kUsualDecimals = 2;
constexpr Choice kFormats[] = {{"rbTFT_NONE", "不要转化", kNoNumberFormat},
                               {"rbTFT_OTHER", "保留特定小数位", kFixedDecimals},
                               {"rbTFT_UPPER_CHINESE", "大写金额", kMoneyInCapitals},
                               {"rbTFT_UPPER_NUMBER", "大写数量", kNumberInCapitals},
                               {"rbTFT_CHINESE_DATE", "中文日期", kChineseDate}};
constexpr int kChoicesPerRow = 3;

class TfmCellProp : public ui::Form {
 public:
  explicit TfmCellProp(TpqCell& cell)
      : Form("TfmCellProp", "设置单元格属性"), cell_(cell), borders_(cell) {
    auto* pages = New<QTabWidget>("pcMain");
    pages->addTab(NewPage({NewBordersGroup(), NewDiagonalsGroup()}), "线条");
    pages->addTab(NewPage({NewFlowGroup(), NewFormatGroup(), NewValueGroup()}), "文本");
    pages->addTab(NewPage({NewPictureRow()}), "图形");
    pages->setMinimumWidth(420);
    SetContent(pages);
  }

  void ApplyTo(TpqEditor& editor) const {
    editor.SetBorderLines(borders_.Lines());
    pqGridEdits::BorderColors colors;
    std::ranges::transform(lineColors_, colors.begin(), &ui::ColorButton::Value);
    editor.SetLineColors(colors);
    editor.SetDiagonals(Diagonals());
    editor.SetCharacterExtra(edCharacterExtra_->GetAsInteger());
    editor.SetNumberFormat(
        ChosenFormat() == kFixedDecimals ? edDecimal_->GetAsInteger() : ChosenFormat(),
        cbAccountTotal_->isChecked());
    editor.SetWordWrap(cbCellWordWrap_->isChecked());
    cell_.SetExpression(FromQt(edExpression_->text()).Trimmed());
    cell_.SetMoneyFlag(FromQt(edMoneyFlag_->text()).Trimmed());
    cell_.SetBmpPath(FromQt(edBmpPath_->text()));
    editor.SetAlignment(static_cast<HorzAlign>(cbHorzAlign_->currentIndex()),
                        static_cast<VertAlign>(cbVertAlign_->currentIndex()));
  }

 private:
  static QWidget* NewPage(std::initializer_list<QWidget*> groups) {
    auto* rows = new QVBoxLayout;
    for (QWidget* group : groups) rows->addWidget(group);
    rows->addStretch();
    return ui::Panel(rows);
  }

  QWidget* NewBordersGroup() {
    QGridLayout* rows = borders_.Layout();
    const int column = rows->columnCount();
    rows->addWidget(new QLabel("颜色"), 0, column);
    for (const Side side : kSides) {
      const std::string name = std::string("p") + BorderControls::NameOf(side) + "LineColor";
      auto* button = New<ui::ColorButton>(name.c_str(), cell_.Border(side).color);
      button->setToolTip("单击设置" + BorderControls::CaptionOf(side) + "颜色");
      rows->addWidget(button, BorderControls::RowOf(side), column);
      lineColors_.push_back(button);
    }
    return ui::Group("边框线", rows);
  }

  QWidget* NewDiagonalsGroup() {
    auto* boxes = new QGridLayout;
    diagonals_.setExclusive(false);
    for (const Choice& diagonal : kDiagonals) {
      auto* box = New<QCheckBox>(diagonal.name, diagonal.caption);
      box->setChecked(cell_.Diagonals() & diagonal.value);
      diagonals_.addButton(box, diagonal.value);
      boxes->addWidget(box, boxes->count() / kChoicesPerRow, boxes->count() % kChoicesPerRow);
    }
    return ui::Group("斜线", boxes);
  }

  QWidget* NewFlowGroup() {
    edCharacterExtra_->SetAsInteger(cell_.CharacterExtra());
    edCharacterExtra_->setToolTip("控制字符之间的距离, 缺省值为0");
    cbHorzAlign_->addItems(ui::HorzAlignNames());
    cbHorzAlign_->setCurrentIndex(ui::ChoiceOf(cell_.GetHorzAlign(), cbHorzAlign_->count()));
    cbVertAlign_->addItems(ui::VertAlignNames());
    cbVertAlign_->setCurrentIndex(ui::ChoiceOf(cell_.GetVertAlign(), cbVertAlign_->count()));
    cbCellWordWrap_->setChecked(cell_.WordWrap());

    auto* left = new QFormLayout;
    left->addRow("水平对齐", cbHorzAlign_);
    left->addRow("垂直对齐", cbVertAlign_);
    auto* right = new QFormLayout;
    right->addRow("字符间距", edCharacterExtra_);
    right->addRow(cbCellWordWrap_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    return ui::Group("格式化属性", columns);
  }

  QWidget* NewFormatGroup() {
    const int stored = cell_.NumberFormat();
    const bool isNamed = stored >= kChineseDate && stored <= kNoNumberFormat;
    auto* choices = new QGridLayout;
    for (const Choice& format : kFormats) {
      const int index = choices->count();
      auto* button = New<QRadioButton>(format.name, format.caption);
      formats_.addButton(button, index);
      button->setChecked(format.value == (isNamed ? stored : kFixedDecimals));
      choices->addWidget(button, index / kChoicesPerRow, index % kChoicesPerRow);
    }
    edDecimal_->SetAsInteger(stored);
    cbAccountTotal_->setChecked(cell_.AccountTotal());
    cbAccountTotal_->setToolTip("比如：12356.56则显示成12,356.56");

    auto* details = new QHBoxLayout;
    details->setContentsMargins({});
    details->addWidget(lbDecimal_);
    details->addWidget(edDecimal_);
    details->addWidget(cbAccountTotal_);
    details->addStretch();
    QWidget* detailRow = ui::Panel(details);
    // The dialog must not change its size under the mouse when these come and go.
    detailRow->setFixedHeight(edDecimal_->sizeHint().height());
    auto* rows = new QVBoxLayout;
    rows->addLayout(choices);
    rows->addWidget(detailRow);

    On(&formats_, &QButtonGroup::idClicked, [this] { rbTFTsClick(); });
    rbTFTsClick();
    return ui::Group("格式转化", rows);
  }

  QWidget* NewValueGroup() {
    edMoneyFlag_->setText(ToQt(cell_.MoneyFlag()));
    edMoneyFlag_->setToolTip("比如输入“￥”则在前面添加“￥”");
    edExpression_->setText(ToQt(cell_.Expression()));
    auto* rows = new QFormLayout;
    rows->addRow("添加符号", edMoneyFlag_);
    rows->addRow("表达式", edExpression_);
    return ui::Group({}, rows);
  }

  QWidget* NewPictureRow() {
    edBmpPath_->setText(ToQt(cell_.BmpPath()));
    QPushButton* open = NewButton("btnOpenBitmap", "浏览...", [this] {
      if (const auto name = ui::ChooseCellPicture()) edBmpPath_->setText(ToQt(*name));
    });
    open->setIcon(ui::MakeIcon(ui::Icon::kOpen));
    auto* row = new QHBoxLayout;
    row->addWidget(ui::LabelFor(edBmpPath_, "图片名称"));
    row->addWidget(edBmpPath_);
    row->addWidget(open);
    return ui::Panel(row);
  }

  int ChosenFormat() const { return kFormats[formats_.checkedId()].value; }

  int32_t Diagonals() const {
    int32_t bits = 0;
    for (QAbstractButton* box : diagonals_.buttons()) {
      if (box->isChecked()) bits |= diagonals_.id(box);
    }
    return bits;
  }

  void rbTFTsClick() {
    const bool hasDecimals = ChosenFormat() == kFixedDecimals;
    cbAccountTotal_->setVisible(hasDecimals || ChosenFormat() == kNoNumberFormat);
    cbAccountTotal_->setText(hasDecimals ? "并以会计方式进行显示" : "但以会计方式进行显示");
    lbDecimal_->setVisible(hasDecimals);
    edDecimal_->setVisible(hasDecimals);
    if (!hasDecimals) edDecimal_->SetAsInteger(kUsualDecimals);
  }

  bool FormCloseQuery(bool accepted) override {
    if (!accepted) return true;
    if (!CheckNumbers()) return false;
    WarnOfMissingPicture();
    return true;
  }

  // The name is stored all the same: the file may be put there later.
  void WarnOfMissingPicture() const {
    const Text name = FromQt(edBmpPath_->text());
    if (vlUtils::IsBlankText(name)) return;
    const std::optional<Path> file = files::Inside(vlUtils::ModulePath(), name);
    if (file && files::IsFile(*file)) return;
    vlUtils::ShowError("找不到文件 "_t + FromPath(vlUtils::ModulePath()) + name +
                       "，\r文件必须存放在与当前打印程序相同的目录下"_t);
  }

  TpqCell& cell_;
  BorderControls borders_;
  std::vector<ui::ColorButton*> lineColors_;  // By Side.
  QButtonGroup diagonals_;                    // A box's id is its bit.
  QButtonGroup formats_;                      // A button's id is its place in kFormats.
  TpqSpinEdit* edCharacterExtra_ = New<TpqSpinEdit>(
      "edCharacterExtra", TpqSpinEdit::Settings{.MinValue = -100, .MaxValue = 100});
  QComboBox* cbHorzAlign_ = New<QComboBox>("cbHorzAlign");
  QComboBox* cbVertAlign_ = New<QComboBox>("cbVertAlign");
  QCheckBox* cbCellWordWrap_ = New<QCheckBox>("cbCellWordWrap", "允许折行");
  QLabel* lbDecimal_ = New<QLabel>("lbDecimal", "保留小数位");
  TpqSpinEdit* edDecimal_ = New<TpqSpinEdit>("edDecimal", TpqSpinEdit::Settings{.MaxValue = 8});
  QCheckBox* cbAccountTotal_ = New<QCheckBox>("cbAccountTotal");
  QLineEdit* edMoneyFlag_ = New<QLineEdit>("edMoneyFlag");
  QLineEdit* edExpression_ = New<QLineEdit>("edExpression");
  QLineEdit* edBmpPath_ = New<QLineEdit>("edBmpPath");
};

}  // namespace

bool Execute(TpqEditor& editor, TpqCell& cell) {
  TfmCellProp form(cell);
  if (!form.ShowModal()) return false;
  editor.AsOneChange([&] { form.ApplyTo(editor); });
  return true;
}

}  // namespace pq::fuCellProp
