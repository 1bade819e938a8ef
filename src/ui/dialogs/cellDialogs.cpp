// The small ones; the property and font dialogs have files of their own.
#include "ui/dialogs/cellDialogs.h"

#include <QFormLayout>
#include <QGroupBox>

#include "ui/dialogs/cellControls.h"
#include "ui/widgets/colorButton.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"
#include "ui/widgets/radioGroup.h"

namespace pq {
namespace {

using pqEditor::TpqEditor;
using pqModel::TpqCell;
using pqSpinEdit::TpqSpinEdit;
using ui::New;

class TfmSetBorder : public ui::Form {
 public:
  explicit TfmSetBorder(const TpqCell& cell) : Form("TfmSetBorder", "边框线"), borders_(cell) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NewButton("btnNone", "全部取消", [this] { borders_.ShowAll(false); }));
    buttons->addWidget(NewButton("btnAll", "全部选取", [this] { borders_.ShowAll(true); }));
    auto* rows = new QVBoxLayout;
    rows->addLayout(borders_.Layout());
    rows->addLayout(buttons);
    SetContent(ui::Group({}, rows));
  }

  void ApplyTo(TpqEditor& editor) const { editor.SetBorderLines(borders_.Lines()); }

 private:
  ui::BorderControls borders_;
};

class TfmSetColor : public ui::Form {
 public:
  explicit TfmSetColor(const TpqCell& cell)
      : Form("TfmSetColor", "颜色设置"),
        text_(New<ui::ColorButton>("btnTextColor", cell.TextColor(), "文字颜色")),
        back_(New<ui::ColorButton>("btnBackColor", cell.CellColor(), "背景色")) {
    text_->OnChange = back_->OnChange = [this] { ShowSample(); };
    ShowSample();

    auto* whole = new QGridLayout;
    whole->addWidget(sample_, 0, 0, 1, 2);
    whole->addWidget(text_, 1, 0);
    whole->addWidget(back_, 1, 1);
    SetContent(whole);
  }

  void ApplyTo(TpqEditor& editor) const { editor.SetColors(text_->Value(), back_->Value()); }

 private:
  void ShowSample() { sample_->ShowColors(text_->Value(), back_->Value()); }

  ui::SampleLabel* sample_ =
      New<ui::SampleLabel>("Panelcolor", "示例文字 12,356.56", QSize(280, 80));
  ui::ColorButton* text_;
  ui::ColorButton* back_;
};

class TfmSetPadding : public ui::Form {
 public:
  explicit TfmSetPadding(const TpqCell& cell) : Form("TfmSetPadding", "边距") {
    top_->SetAsInteger(cell.TopPadding());
    bottom_->SetAsInteger(cell.BottomPadding());
    auto* rows = new QFormLayout;
    rows->addRow("上边距", top_);
    rows->addRow("下边距", bottom_);
    SetContent(rows);
    top_->selectAll();
  }

  void ApplyTo(TpqEditor& editor) const {
    editor.SetPadding(top_->GetAsInteger(), bottom_->GetAsInteger());
  }

 private:
  static constexpr TpqSpinEdit::Settings kPadding{.MaxValue = 5};

  TpqSpinEdit* top_ = New<TpqSpinEdit>("edTopPadding", kPadding);
  TpqSpinEdit* bottom_ = New<TpqSpinEdit>("edBottomPadding", kPadding);
};

class TfmAlignText : public ui::Form {
 public:
  explicit TfmAlignText(const TpqCell& cell) : Form("TfmAlignText", "对齐方式设置") {
    horz_->SetItemIndex(ui::ChoiceOf(cell.GetHorzAlign(), ui::HorzAlignNames().size()));
    vert_->SetItemIndex(ui::ChoiceOf(cell.GetVertAlign(), ui::VertAlignNames().size()));
    auto* groups = new QHBoxLayout;
    for (ui::RadioGroup* group : {horz_, vert_}) {
      group->setMinimumWidth(120);
      groups->addWidget(group);
    }
    SetContent(groups);
  }

  void ApplyTo(TpqEditor& editor) const {
    editor.SetAlignment(static_cast<pqModel::HorzAlign>(horz_->ItemIndex()),
                        static_cast<pqModel::VertAlign>(vert_->ItemIndex()));
  }

 private:
  ui::RadioGroup* horz_ = new ui::RadioGroup("HorzAlign", "横向对齐", ui::HorzAlignNames());
  ui::RadioGroup* vert_ = new ui::RadioGroup("VertAlign", "纵向对齐", ui::VertAlignNames());
};

class TfmSplitCell : public ui::Form {
 public:
  explicit TfmSplitCell(Qt::Orientation split)
      : Form("TfmSplitCell", split == Qt::Vertical ? "纵向拆分单元格" : "横向拆分单元格") {
    auto* row = new QHBoxLayout;
    row->addWidget(count_, 1);
    row->addWidget(new QLabel("个单元格"));
    QGroupBox* group = ui::Group("需要将现有的单元格拆分成", row);
    group->setMinimumWidth(240);
    SetContent(group);
    count_->setFocus();
    count_->selectAll();
  }

  int Count() const { return count_->GetAsInteger(); }

 private:
  TpqSpinEdit* count_ = New<TpqSpinEdit>(
      "VSplitCount", TpqSpinEdit::Settings{.MinValue = 2, .MaxValue = 50, .Value = 2});
};

template <class Dialog>
bool AskAndApply(TpqEditor& editor, const TpqCell& cell) {
  Dialog form(cell);
  if (!form.ShowModal()) return false;
  form.ApplyTo(editor);
  return true;
}

}  // namespace

bool fuSetBorder::Execute(TpqEditor& editor, const TpqCell& cell) {
  return AskAndApply<TfmSetBorder>(editor, cell);
}

bool fuSetColor::Execute(TpqEditor& editor, const TpqCell& cell) {
  return AskAndApply<TfmSetColor>(editor, cell);
}

bool fuSetPadding::Execute(TpqEditor& editor, const TpqCell& cell) {
  return AskAndApply<TfmSetPadding>(editor, cell);
}

bool fuAlignText::Execute(TpqEditor& editor, const TpqCell& cell) {
  return AskAndApply<TfmAlignText>(editor, cell);
}

int fuSplitCell::Execute(Qt::Orientation split) {
  TfmSplitCell form(split);
  return form.ShowModal() ? form.Count() : 1;
}

}  // namespace pq
