// Qt's own font dialog would not do: it has no colour, and lists only the installed faces.
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>

#include "ui/dialogs/cellDialogs.h"
#include "ui/widgets/colorButton.h"
#include "ui/widgets/fontBoxes.h"
#include "ui/widgets/form.h"

namespace pq::fuSetFont {
namespace {

using ui::New;

class TfmSetFont : public ui::Form {
 public:
  explicit TfmSetFont(const pqModel::TpqCell& cell)
      : Form("TfmSetFont", "字体"),
        stored_(cell.GetLogFont()),
        color_(New<ui::ColorButton>("btnColor", cell.TextColor())) {
    face_->ShowFace(stored_.faceName);
    size_->ShowPoints(stored_.PointSize());
    bold_->setChecked(stored_.IsBold());
    italic_->setChecked(stored_.italic);
    underline_->setChecked(stored_.underline);
    strikeOut_->setChecked(stored_.strikeOut);

    auto* effects = new QHBoxLayout;
    for (QCheckBox* effect : {bold_, italic_, underline_, strikeOut_}) {
      effects->addWidget(effect);
      On(effect, &QCheckBox::toggled, [this] { ShowSample(); });
    }
    On(face_, &QComboBox::currentTextChanged, [this] { ShowSample(); });
    On(size_, &QComboBox::currentTextChanged, [this] { ShowSample(); });
    color_->OnChange = [this] { ShowSample(); };
    ShowSample();

    auto* rows = new QFormLayout;
    rows->addRow("字体(&F)", face_);
    rows->addRow("大小(&S)", size_);
    rows->addRow("颜色(&L)", color_);
    rows->addRow(effects);
    rows->addRow(sample_);
    SetContent(rows);
  }

  canvas::LogFont Font() const {
    canvas::LogFont font = stored_;
    font.faceName = face_->Face().Truncated(canvas::kMaxFaceNameSize);
    // A stored height need not be a whole number of points.
    if (size_->Points() != stored_.PointSize()) font.SetPointSize(size_->Points());
    font.SetBold(bold_->isChecked());
    font.italic = italic_->isChecked();
    font.underline = underline_->isChecked();
    font.strikeOut = strikeOut_->isChecked();
    return font;
  }

  Color TextColor() const { return color_->Value(); }

 private:
  void ShowSample() {
    sample_->ShowColors(TextColor(), kWhite);
    sample_->setFont(canvas::ToQt(Font()));
  }

  const canvas::LogFont stored_;
  ui::FaceBox* face_ = new ui::FaceBox;
  ui::SizeBox* size_ = new ui::SizeBox;
  ui::ColorButton* color_;
  QCheckBox* bold_ = New<QCheckBox>("cbBold", "粗体");
  QCheckBox* italic_ = New<QCheckBox>("cbItalic", "斜体");
  QCheckBox* underline_ = New<QCheckBox>("cbUnderline", "下划线");
  QCheckBox* strikeOut_ = New<QCheckBox>("cbStrikeOut", "删除线");
  ui::SampleLabel* sample_ = New<ui::SampleLabel>("lbSample", "示例文字 AaBb 123", QSize(340, 90));
};

}  // namespace

bool Execute(pqEditor::TpqEditor& editor, const pqModel::TpqCell& cell) {
  TfmSetFont form(cell);
  if (!form.ShowModal()) return false;
  editor.SetSelectionFont(form.Font());
  if (form.TextColor() != cell.TextColor()) editor.SetTextColor(form.TextColor());
  return true;
}

}  // namespace pq::fuSetFont
