/*
 * Asks for the style slot and the description under which a template is to be saved, and returns
 * them with the style's full name. The stored styles become radio buttons, followed by one for a
 * new style, and a button's id is the style index throughout. Each choice goes through Select,
 * which corrects the slot and loads its description, so button, caption and text stay in step.
 */
#include "ui/dialogs/fuSave.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "store/styleEntries.h"
#include "ui/widgets/form.h"

namespace pq::fuSave {
namespace {

using ui::New;

constexpr int kLongestDescription = 20;

class TfmSave : public ui::Form {
 public:
  TfmSave(TextList entries, int styleIndex)
      : Form("TfmSave", "保存打印配置"), entries_(std::move(entries)) {
    description_->setMaxLength(kLongestDescription);
    description_->setMinimumWidth(220);
    caption_->setBuddy(description_);
    auto* right = new QVBoxLayout;
    right->addSpacing(22);
    right->addWidget(caption_);
    right->addWidget(description_);
    right->addStretch();
    right->addWidget(new QLabel("请按顺序存储，不要跳号存储。"));
    auto* whole = new QHBoxLayout;
    whole->addWidget(NewSlots());
    whole->addSpacing(8);
    whole->addLayout(right);
    SetContent(whole, {.cancelName = "BtnCancel"});

    // idClicked comes from the user's clicks, not from the setChecked in Select, so Select does
    // not call itself.
    On(&slots_, &QButtonGroup::idClicked, [this] { Select(StyleIndex()); });
    // Proposes the basic style where saving to it is allowed, otherwise the style after the
    // current one.
    Select(allowBasic_ ? 0 : styleIndex + 1);
    description_->setFocus();
  }

  int StyleIndex() const { return slots_.checkedId(); }
  Text Description() const { return FromQt(description_->text()); }

 private:
  // One for each stored style, and one for a new style.
  int LastSlot() const { return static_cast<int>(entries_.size()); }

  QWidget* NewSlots() {
    auto* rows = new QVBoxLayout;
    for (int slot = 0; slot <= LastSlot(); ++slot) {
      auto* button = New<QRadioButton>(("rbStyle" + std::to_string(slot)).c_str(),
                                       slot == 0 ? "基本样式" : QString("样式%1").arg(slot + 1));
      slots_.addButton(button, slot);
      rows->addWidget(button);
    }
    rows->addStretch();
    scrollBox_->setWidget(ui::Panel(rows));
    scrollBox_->setWidgetResizable(true);
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setFocusPolicy(Qt::NoFocus);
    scrollBox_->setFixedSize(140, 170);
    auto* frame = new QVBoxLayout;
    frame->setContentsMargins(2, 2, 2, 2);
    frame->addWidget(scrollBox_);
    return ui::Group("保存为打印样式", frame, "rgStyle");
  }

  void Select(int slot) {
    // Slot 0 gives way to 1 unless saving to the basic style is allowed. The upper limit is
    // applied last, so with no stored style slot 0 is used all the same, being the only button.
    // With three entries and style 3 current, the proposed 4 falls back to 3.
    slot = std::min(std::max(slot, allowBasic_ ? 0 : 1), LastSlot());
    slots_.button(slot)->setChecked(true);
    caption_->setText(QString("样式%1说明").arg(slot + 1));
    description_->setText(ToQt(pqStore::EntryOfStyle(entries_, slot).After(':')));
    description_->selectAll();
  }

  // Brings the checked button into view in the scroll box; there is one, as the constructor has
  // already called Select.
  void FormActivate() override { scrollBox_->ensureWidgetVisible(slots_.checkedButton()); }

  bool FormCloseQuery(bool accepted) override {
    if (!accepted || !vlUtils::IsAllStarsOrBlank(Description())) return true;
    vlUtils::ShowInfo("必须输入对应的样式文件说明文字！"_t);
    description_->setFocus();
    return false;
  }

  const TextList entries_;
  const bool allowBasic_ = pqUtils::GetConfig("CANSAVETO1"_t) == "YES"_t;
  QButtonGroup slots_;  // A button's id is its style index.
  QScrollArea* scrollBox_ = new QScrollArea;
  QLabel* caption_ = New<QLabel>("Lb_caption");
  QLineEdit* description_ = New<QLineEdit>("Edt_type");
};

}  // namespace

std::optional<SaveTarget> Execute(pqStore::TpqTemplateStore& store, const Text& templateName,
                                  int styleIndex) {
  const auto nameOfStyle = [&](int index) {
    return pqUtils::MakeTemplateName(templateName, "QVK"_t, index);
  };
  const Text key = nameOfStyle(0);
  // The list is looked up under the name of style 0 and fetched just when the count is above zero;
  // otherwise an empty list leaves the basic style as the single slot.
  TfmSave form(store.GetStyleCount(key) > 0 ? store.GetStyleList(key) : TextList(), styleIndex);
  if (!form.ShowModal()) return std::nullopt;
  return SaveTarget{nameOfStyle(form.StyleIndex()), form.StyleIndex(), form.Description()};
}

}  // namespace pq::fuSave
