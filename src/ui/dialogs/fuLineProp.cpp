/*
 * Edits the height of lines and whether they are ordinary or belong to the back cover. Execute
 * fills the form from the current values and reads the controls back only if the form was
 * accepted; the caller's values are not touched.
 */
#include "ui/dialogs/fuLineProp.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "model/lineKindColor.h"
#include "platform/core/exception.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::fuLineProp {
namespace {

using pqModel::TpqLineKind;
using pqSpinEdit::TpqSpinEdit;

// Shows the caption in the colour of its line kind. The palette changed here is a copy, so it
// takes effect only through setPalette.
QRadioButton* NewKindButton(const char* name, const QString& caption, TpqLineKind kind) {
  auto* button = ui::New<QRadioButton>(name, caption);
  QPalette palette = button->palette();
  palette.setColor(QPalette::WindowText, ui::ToQColor(pqModel::LineKindColor(kind)));
  button->setPalette(palette);
  return button;
}

class TfmLineProp : public ui::Form {
 public:
  explicit TfmLineProp(const LineProperties& line) : Form("TfmLineProp", "行属性") {
    edLineHeight_->DigitsOnly = true;
    edLineHeight_->SetAsInteger(line.height);
    (line.kind == TpqLineKind::kBackCover ? rbReportFooter_ : rbAutoDetect_)->setChecked(true);

    auto* kinds = new QVBoxLayout;
    kinds->addWidget(rbAutoDetect_);
    kinds->addWidget(rbReportFooter_);
    auto* rows = new QFormLayout;
    rows->addRow("行高(&H)", edLineHeight_);
    rows->addRow(ui::Group("行打印位置", kinds));
    SetContent(rows);
    edLineHeight_->selectAll();
  }

  LineProperties Properties() const {
    return {edLineHeight_->GetAsInteger(),
            rbReportFooter_->isChecked() ? TpqLineKind::kBackCover : TpqLineKind::kOrdinary};
  }

 private:
  TpqSpinEdit* edLineHeight_ = ui::New<TpqSpinEdit>(
      "edLineHeight", TpqSpinEdit::Settings{.MinValue = 8, .MaxValue = 65535, .MaxLength = 5});
  QRadioButton* rbAutoDetect_ =
      NewKindButton("rbAutoDetect", "默认(每页页眉/明细/页脚)", TpqLineKind::kOrdinary);
  QRadioButton* rbReportFooter_ =
      NewKindButton("rbReportFooter", "封底(只在最后一页打印)", TpqLineKind::kBackCover);
};

}  // namespace

std::optional<LineProperties> Execute(const LineProperties& current) {
  // The form has buttons for these two kinds. Another kind would show as the default and come back
  // as kOrdinary, which would change the line unasked.
  Assert(current.kind == TpqLineKind::kOrdinary || current.kind == TpqLineKind::kBackCover);
  TfmLineProp form(current);
  if (!form.ShowModal()) return std::nullopt;
  return form.Properties();
}

}  // namespace pq::fuLineProp
