/*
 * Lets the user pick a data field and turns the choice into the text of a cell. The text passed in
 * is parsed once to preset the lists; after that the field kind decides which names are listed and
 * whether value type and digit can be chosen. Result reads the widgets and builds the text, and a
 * cancel gives an empty one.
 */
#include "ui/dialogs/fuSelectField.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>

#include "ui/widgets/form.h"
#include "ui/widgets/lists.h"
#include "ui/widgets/radioGroup.h"

namespace pq::fuSelectField {
namespace {

using pqModel::FieldKind;
using pqModel::ValueType;
using ui::New;

// kNameOnly locks the field kind and hides the value types, the digits and the check box.
enum class Mode { kCellText, kNameOnly };

class TfmSelectField : public ui::Form {
 public:
  TfmSelectField(const pqEngine::TpqEngine& engine, Mode mode, const Text& current)
      : Form("TfmSelectField", "请选择字段"),
        engine_(engine),
        mode_(mode),
        current_(current),
        parsed_(pqModel::ParseFieldText(current)) {
    Arrange();
    rgFieldType_->SetItemIndex(static_cast<int>(parsed_.kind));
    rgValueType_->SetItemIndex(static_cast<int>(parsed_.valueType));
    // The handlers are not attached yet, so the lists are filled by direct calls. This must come
    // after the radio groups are set, and before the digit row is chosen, which needs a filled
    // list.
    rgFieldTypeClick();
    rgValueTypeClick();
    lbDigit_->setCurrentRow(parsed_.digitIndex);
    if (current.IsEmpty()) lbFieldList_->setCurrentRow(0);
    rgFieldType_->setEnabled(mode == Mode::kCellText);
    if (mode == Mode::kNameOnly) cbOnlyFiledName_->hide();

    rgFieldType_->OnClick = [this] { rgFieldTypeClick(); };
    rgValueType_->OnClick = [this] { rgValueTypeClick(); };
    On(lbFieldList_, &QListWidget::itemDoubleClicked, [this] { accept(); });
    lbFieldList_->setFocus();
  }

  Text Result() const {
    const int row = ui::SelectedRow(*lbFieldList_);
    // With no field selected OK gives back the text that came in, so a cell whose field is not
    // listed keeps its content.
    if (row < 0) return current_;
    const Text name = Names()[row];
    if (cbOnlyFiledName_->isChecked()) return name;
    return pqModel::BuildFieldText({Kind(), Value(), DigitIndex(), name});
  }

 private:
  void Arrange() {
    lbFieldList_->setMinimumHeight(300);
    lbFieldList_->setTextElideMode(Qt::ElideNone);
    lbDigit_->setFixedWidth(fontMetrics().horizontalAdvance("所有位") * 2);
    // The kind can change in this mode alone, and the reserved room keeps the field list from
    // jumping when the two others vanish.
    if (mode_ == Mode::kCellText) {
      ui::KeepRoomWhenHidden(*rgValueType_);
      ui::KeepRoomWhenHidden(*lbDigit_);
    }
    auto* lists = new QHBoxLayout;
    lists->addWidget(lbFieldList_, 1);
    lists->addWidget(rgValueType_);
    lists->addWidget(lbDigit_);
    auto* whole = new QVBoxLayout;
    whole->addWidget(rgFieldType_);
    whole->addLayout(lists);
    SetContent(whole, {.cancelName = "btnCacel"})->insertWidget(0, cbOnlyFiledName_);
    setTabOrder(lbDigit_, cbOnlyFiledName_);
  }

  FieldKind Kind() const { return static_cast<FieldKind>(rgFieldType_->ItemIndex()); }
  ValueType Value() const { return static_cast<ValueType>(rgValueType_->ItemIndex()); }
  bool AsksForValueType() const { return mode_ == Mode::kCellText && Kind() == FieldKind::kDetail; }

  int DigitIndex() const {
    const int row = ui::SelectedRow(*lbDigit_);
    // The last row stands for the whole value, as does no selection. With ten rows, row 3 gives
    // digit 3 and row 9 gives kNoDigit.
    const bool isWholeValue = row < 0 || row == lbDigit_->count() - 1;
    return AsksForValueType() && !isWholeValue ? row : pqModel::kNoDigit;
  }

  // Result indexes a fresh copy of this list with the selected row, so the engine's fields must
  // not change while the form is open.
  TextList Names() const {
    if (Kind() == FieldKind::kSystem) return pqModel::SystemFields();
    return Kind() == FieldKind::kMaster ? engine_.MasterFields() : engine_.DetailFields();
  }

  void rgFieldTypeClick() {
    const TextList names = Names();
    // Searches for the original name on every change of kind, so switching away and back finds the
    // field again.
    const auto found =
        std::ranges::find_if(names, [&](const Text& name) { return SameText(name, parsed_.name); });
    ui::SetItems(*lbFieldList_, names, static_cast<int>(found - names.begin()));
    rgValueType_->setVisible(AsksForValueType());
    lbDigit_->setVisible(AsksForValueType());
  }

  void rgValueTypeClick() {
    // Hands the present row on, so a change of value type can keep the chosen digit.
    ui::SetItems(*lbDigit_, pqModel::DigitCaptions(Value()), ui::SelectedRow(*lbDigit_));
  }

  const pqEngine::TpqEngine& engine_;
  const Mode mode_;
  const Text current_;
  const pqModel::FieldReference parsed_;

  // The captions must stay in the order of FieldKind, and those of rgValueType_ in the order of
  // ValueType, because the item indexes are cast to and from these enums.
  ui::RadioGroup* rgFieldType_ =
      new ui::RadioGroup("rgFieldType", "请选择", {"表头表尾字段", "表体字段", "系统信息"}, 3);
  ui::RadioGroup* rgValueType_ =
      new ui::RadioGroup("rgValueType", "请选择字段取值方式",
                         {"表体数据(#)", "页小计(!)", "页小计大写(!!)", "总计(^)", "总计大写(~)",
                          "到当前页合计小写(*)", "到当前页合计大写(**)", "分组总计(|)"});
  QListWidget* lbFieldList_ = New<QListWidget>("lbFieldList");
  QListWidget* lbDigit_ = New<QListWidget>("lbDigit");
  QCheckBox* cbOnlyFiledName_ = New<QCheckBox>("cbOnlyFiledName", "仅字段名称");
};

Text Execute(pqEngine::TpqEngine& engine, Mode mode, const Text& current) {
  // Undo, or another style, may have brought other custom fields than the data have.
  crash::Guard([&] { engine.AddExpressionFields(); });
  // Must follow the refresh above, since the constructor already lists the engine's fields.
  TfmSelectField form(engine, mode, current);
  return form.ShowModal() ? form.Result() : Text();
}

}  // namespace

Text SelectCellText(pqEngine::TpqEngine& engine, const Text& current) {
  return Execute(engine, Mode::kCellText, current);
}

Text SelectDetailField(pqEngine::TpqEngine& engine) { return Execute(engine, Mode::kNameOnly, {}); }

}  // namespace pq::fuSelectField
