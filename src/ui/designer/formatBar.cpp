/*
 * Builds the format tool bar and keeps it in step with the grid in both directions. A click or a
 * chosen entry runs through a wrapper that changes the selection, gives the focus back to the grid
 * and reads the buttons again from the current cell. Face, size and styles are sent together as
 * one font, read from the controls at that moment. An alignment is the position of its button
 * within its group, so the order of the buttons must follow the enumeration.
 */
#include "ui/designer/formatBar.h"

#include <QLineEdit>

#include "ui/widgets/form.h"

namespace pq::fuDesign {
namespace {

using ui::Icon;

// Stored when no button of a group is down. It acts as left or top.
constexpr int kNoAlignment = 3;

// With the second of three buttons down this gives 1, with none down kNoAlignment.
int AlignmentIn(const QActionGroup& group) {
  QAction* const down = group.checkedAction();
  return down != nullptr ? group.actions().indexOf(down) : kNoAlignment;
}

// For kNoAlignment no index matches and all three buttons are released.
void ShowAlignment(const QActionGroup& group, int alignment) {
  const QList<QAction*> buttons = group.actions();
  for (int index = 0; index < buttons.size(); ++index) {
    buttons[index]->setChecked(index == alignment);
  }
}

}  // namespace

FormatBar::FormatBar(pqEditor::TpqEditor& grid, const Actions& actions)
    : QObject(&grid), grid_(grid) {
  AddFontControls();
  bar_->addSeparator();
  horzAligns_ = AddAlignments({{"btnLeftAlign", "左对齐", Icon::kAlignLeft},
                               {"btnCenterAlign", "横向居中", Icon::kAlignCenter},
                               {"btnRightAlign", "右对齐", Icon::kAlignRight}});
  bar_->addSeparator();
  vertAligns_ = AddAlignments({{"btnTopAlign", "上对齐", Icon::kAlignTop},
                               {"btnMediumAlign", "纵向居中", Icon::kAlignMiddle},
                               {"btnBottomAlign", "下对齐", Icon::kAlignBottom}});
  wrap_ = AddSwitch({"btnCellWrap", "允许折行", Icon::kWrap},
                    [this] { grid_.SetWordWrap(wrap_->isChecked()); });
  AddActions(*bar_, {nullptr, actions.cellBorder, actions.cellFont, actions.cellColor, nullptr,
                     actions.selectField, actions.defineExpression, actions.addCellImage, nullptr});

  // A percentage of zero or less leaves the scale alone, but the focus still returns to the grid.
  zoom_ = new ui::ZoomBox([this](int percent) {
    if (percent > 0) grid_.SetScale(percent);
    grid_.setFocus();
  });
  bar_->addWidget(zoom_);
}

void FormatBar::AddFontControls() {
  // Left unwrapped, because AddSwitch wraps what it is given; applySize goes straight to the
  // signals and is wrapped here.
  const auto applyFont = [this] { ApplyFont(canvas::kDefaultCharSet); };
  const auto applySize = Applying([this] { ApplyFont(canvas::kGb2312CharSet); });
  bar_->addWidget(face_);
  bar_->addWidget(size_);
  ui::Connect(face_, &QComboBox::activated, this, Applying(applyFont));
  ui::Connect(size_, &QComboBox::activated, this, applySize);
  QLineEdit* const typed = size_->lineEdit();
  // The signal also comes when the box merely loses the focus, so only typed text counts. The flag
  // is cleared first because applySize moves the focus, which can raise the signal again.
  ui::Connect(typed, &QLineEdit::editingFinished, this, [typed, applySize] {
    if (!typed->isModified()) return;
    typed->setModified(false);
    applySize();
  });
  bold_ = AddSwitch({"btnBold", "粗体", Icon::kBold}, applyFont);
  italic_ = AddSwitch({"btnItalic", "斜体", Icon::kItalic}, applyFont);
  underline_ = AddSwitch({"btnUnderline", "下划线", Icon::kUnderline}, applyFont);
}

QAction* FormatBar::AddSwitch(const Button& button, std::function<void()> apply) {
  auto* action = new QAction(button.hint, this);
  action->setCheckable(true);
  action->setPriority(QAction::LowPriority);
  // Connected to triggered, not toggled: setChecked in UpdateFormatButtons must not change the
  // grid.
  ui::Connect(action, &QAction::triggered, this, Applying(std::move(apply)));
  ui::AddToolButton(*bar_, button.name, action, button.icon);
  return action;
}

QActionGroup* FormatBar::AddAlignments(std::initializer_list<Button> buttons) {
  auto* group = new QActionGroup(this);
  // A second click on the button that is down releases it, which a plainly exclusive group would
  // refuse.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const Button& button : buttons) {
    group->addAction(AddSwitch(button, [this] { ApplyAlignment(); }));
  }
  return group;
}

// Afterwards the keys belong to the grid again, and no button is down that had no effect.
std::function<void()> FormatBar::Applying(std::function<void()> apply) {
  return [this, run = std::move(apply)] {
    run();
    grid_.setFocus();
    UpdateFormatButtons();
  };
}

void FormatBar::ApplyFont(uint8_t charSet) {
  canvas::LogFont font = canvas::MakeFont(face_->Face(), size_->Points(), charSet);
  font.SetBold(bold_->isChecked());
  font.italic = italic_->isChecked();
  font.underline = underline_->isChecked();
  grid_.SetSelectionFont(font);
}

void FormatBar::ApplyAlignment() {
  // Both directions are sent each time, so a click on a horizontal button also writes the vertical
  // alignment that the bar shows.
  grid_.SetAlignment(static_cast<pqModel::HorzAlign>(AlignmentIn(*horzAligns_)),
                     static_cast<pqModel::VertAlign>(AlignmentIn(*vertAligns_)));
}

// Without a current cell the buttons are released, while face and size keep what they showed last.
void FormatBar::UpdateFormatButtons() {
  const pqModel::TpqCell* const cell = grid_.CurrentCell();
  bold_->setChecked(cell && cell->GetLogFont().IsBold());
  italic_->setChecked(cell && cell->GetLogFont().italic);
  underline_->setChecked(cell && cell->GetLogFont().underline);
  wrap_->setChecked(cell && cell->WordWrap());
  ShowAlignment(*horzAligns_, cell ? static_cast<int>(cell->GetHorzAlign()) : kNoAlignment);
  ShowAlignment(*vertAligns_, cell ? static_cast<int>(cell->GetVertAlign()) : kNoAlignment);
  if (cell == nullptr) return;
  face_->ShowFace(cell->GetFontName());
  size_->ShowPoints(cell->GetFontSize());
}

}  // namespace pq::fuDesign
