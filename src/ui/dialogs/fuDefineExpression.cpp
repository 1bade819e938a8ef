#include "ui/dialogs/fuDefineExpression.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/pqUtils.h"
#include "foundation/vlHelpUtils.h"
#include "foundation/vlUtils.h"
#include "ui/dialogs/customFields.h"
#include "ui/dialogs/fuExprFunc.h"
#include "ui/dialogs/fuSelectField.h"
#include "ui/widgets/form.h"
#include "ui/widgets/lists.h"

namespace pq::fuDefineExpression {
namespace {

using pqModel::TExpressInfo;
using table::FieldType;
using ui::New;

constexpr std::pair<const char*, FieldType> kTypes[] = {{"字符数据 (String)", FieldType::kString},
                                                        {"整型数据 (Integer)", FieldType::kInteger},
                                                        {"浮点数据 (Double)", FieldType::kFloat},
                                                        {"逻辑数据 (Bool)", FieldType::kBoolean}};
constexpr const char* kOperators[] = {"+",  "-",  "*", "/", "=",   "<",  ">",  "<>",
                                      "<=", ">=", "(", ")", "Not", "Or", "And"};
constexpr int kOperatorsPerRow = 8;

class TfmDefineExpression : public ui::Form {
 public:
  TfmDefineExpression(pqEngine::TpqEngine& engine, std::vector<TExpressInfo> fields)
      : Form("TfmDefineExpression", "自定义字段定义"), engine_(engine), fields_(std::move(fields)) {
    auto* editing = new QVBoxLayout;
    editing->addWidget(NewPropertiesGroup());
    editing->addWidget(NewExpressionGroup(), 1);
    editing->addWidget(NewInsertGroup());
    auto* whole = new QHBoxLayout;
    whole->addLayout(editing);
    whole->addWidget(NewListGroup());

    QAction* acHelp = NewAction(
        "acHelp", "帮助(&H)", [] { vlHelpUtils::ShowHelp("PRINTHLP.chm::/Expressions.htm"_t); },
        Qt::Key_F1);
    SetContent(whole)->insertWidget(
        0, NewButton("btnHelp", acHelp->text(), [acHelp] { acHelp->trigger(); }));
    FillFieldList();
    edFieldName_->setFocus();
  }

  const std::vector<TExpressInfo>& Fields() const { return fields_; }

 private:
  QWidget* NewPropertiesGroup() {
    edFieldName_->setMaxLength(31);
    for (const auto& [caption, type] : kTypes) {
      cbFieldType_->addItem(caption, static_cast<int>(type));
    }
    cbFieldType_->setCurrentIndex(-1);
    auto* rows = new QFormLayout;
    rows->addRow("字段名称:", edFieldName_);
    rows->addRow("字段类型:", cbFieldType_);
    return ui::Group("字段属性", rows);
  }

  QWidget* NewExpressionGroup() {
    mmExpress_->setTabChangesFocus(true);
    mmExpress_->setFixedHeight(110);
    auto* rows = new QVBoxLayout;
    rows->addWidget(mmExpress_);
    rows->addWidget(NewButton("btnClear", "清除所有", [this] { mmExpress_->clear(); }), 0,
                    Qt::AlignRight);
    return ui::Group("字段表达式", rows);
  }

  QWidget* NewInsertGroup() {
    auto* operators = new QGridLayout;
    operators->setContentsMargins({});
    operators->setSpacing(4);
    for (int index = 0; const char* caption : kOperators) {
      QPushButton* button = NewButton(caption, caption, [this, caption] { InsertText(caption); });
      button->setFixedWidth(fontMetrics().horizontalAdvance("And") + 20);
      button->setFocusPolicy(Qt::NoFocus);
      operators->addWidget(button, index / kOperatorsPerRow, index % kOperatorsPerRow);
      ++index;
    }
    auto* grid = new QGridLayout;
    grid->addWidget(ui::Panel(operators, "pOprs"), 0, 0, 1, 2);
    grid->addWidget(NewButton("btnSelectDetailField", "数据字段(&S)", [this] { AppendField(); }), 1,
                    0);
    grid->addWidget(NewButton("btnAddFunc", "函数(&F)", [this] { InsertFunction(); }), 1, 1);
    return ui::Group("插入内容", grid);
  }

  QWidget* NewListGroup() {
    On(lbFields_, &QListWidget::itemSelectionChanged, [this] { lbFieldsClick(); });
    On(lbFields_, &QListWidget::itemClicked, [this] { lbFieldsClick(); });
    lbFields_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto* grid = new QGridLayout;
    grid->addWidget(lbFields_, 0, 0, 1, 2);
    grid->addWidget(NewButton("btnAdd", "添加(&A)", [this] { acAddExecute(); }), 1, 0);
    grid->addWidget(btnModify_, 1, 1);
    grid->addWidget(btnDelete_, 2, 0);
    grid->addWidget(NewButton("btnDeleteAll", "全部删除(&L)", [this] { acDeleteAllExecute(); }), 2,
                    1);
    return ui::Group("自定义字段列表", grid);
  }

  void InsertText(const QString& text) {
    mmExpress_->insertPlainText(' ' + text + ' ');
    mmExpress_->moveCursor(QTextCursor::End);
  }

  void InsertFunction() {
    const Text function = fuExprFunc::SelectFunction();
    if (!function.IsEmpty()) InsertText(ToQt(function));
    mmExpress_->setFocus();
  }

  void AppendField() {
    const Text name = fuSelectField::SelectDetailField(engine_).Mid(1);
    mmExpress_->moveCursor(QTextCursor::End);
    mmExpress_->insertPlainText(ToQt(name));
    mmExpress_->setFocus();
  }

  void FillFieldList(int selected = -1) {
    TextList names;
    for (const TExpressInfo& field : fields_) names.push_back(field.Name);
    ui::SetItems(*lbFields_, names, selected);
    UpdateButtons();
  }

  int Selected() const { return ui::SelectedRow(*lbFields_); }
  void UpdateButtons() { pqUtils::EnableControls({btnModify_, btnDelete_}, Selected() >= 0); }

  void lbFieldsClick() {
    UpdateButtons();
    if (Selected() < 0) return;
    const TExpressInfo& field = fields_.at(Selected());
    edFieldName_->setText(ToQt(field.Name));
    mmExpress_->setPlainText(ToQt(field.Expression));
    mmExpress_->moveCursor(QTextCursor::End);
    const int type = cbFieldType_->findData(field.DataType);
    if (type >= 0) cbFieldType_->setCurrentIndex(type);
  }

  // Trims the name in its edit.
  TExpressInfo EnteredField() {
    const Text name = FromQt(edFieldName_->text()).Trimmed();
    edFieldName_->setText(ToQt(name));
    return {name, ui::FromQtLines(mmExpress_->toPlainText()), cbFieldType_->currentData().toInt()};
  }

  // Tells the user when it is not.
  bool IsValid(const TExpressInfo& field, std::span<const TExpressInfo> others) {
    const auto refusal = ValidateField(field, engine_.InitialDetailFieldNames(), others);
    if (!refusal) return true;
    if (refusal->kind == Refusal::Kind::kSyntax) {
      vlUtils::ShowError(refusal->message);
    } else {
      vlUtils::ShowInfo(refusal->message);
    }
    if (refusal->kind == Refusal::Kind::kName) edFieldName_->setFocus();
    return false;
  }

  void acAddExecute() {
    const TExpressInfo field = EnteredField();
    if (!IsValid(field, fields_)) return;
    fields_.push_back(field);
    FillFieldList(static_cast<int>(fields_.size()) - 1);
  }

  void acModifyExecute() {
    const int selected = Selected();
    const TExpressInfo field = EnteredField();
    std::vector<TExpressInfo> others = fields_;
    std::erase_if(
        others, [&](const TExpressInfo& other) { return other.Name == fields_.at(selected).Name; });
    if (!IsValid(field, others)) return;
    fields_.at(selected) = field;
    FillFieldList(selected);
  }

  void acDeleteExecute() {
    const size_t selected = CheckedIndex(Selected(), fields_.size());
    if (!vlUtils::Confirm("该操作将删除这个自定义字段，你确定吗？"_t)) return;
    fields_.erase(fields_.begin() + selected);
    FillFieldList();
  }

  void acDeleteAllExecute() {
    if (!vlUtils::Confirm("该操作将删除所有的自定义字段，你确定吗？"_t)) return;
    fields_.clear();
    FillFieldList();
  }

  pqEngine::TpqEngine& engine_;
  std::vector<TExpressInfo> fields_;

  QLineEdit* edFieldName_ = New<QLineEdit>("edFieldName");
  QComboBox* cbFieldType_ = New<QComboBox>("cbFieldType");
  QPlainTextEdit* mmExpress_ = New<QPlainTextEdit>("mmExpress");
  QListWidget* lbFields_ = New<QListWidget>("lbFields");
  QPushButton* btnModify_ = NewButton("btnModify", "修改(&M)", [this] { acModifyExecute(); });
  QPushButton* btnDelete_ = NewButton("btnDelete", "删除(&D)", [this] { acDeleteExecute(); });
};

}  // namespace

bool Execute(pqEngine::TpqEngine& engine, std::vector<TExpressInfo>& fields) {
  TfmDefineExpression form(engine, fields);
  if (!form.ShowModal()) return false;
  fields = form.Fields();
  return true;
}

}  // namespace pq::fuDefineExpression
