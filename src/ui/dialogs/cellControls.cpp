#include "ui/dialogs/cellControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

#include "foundation/vlUtils.h"
#include "platform/files/files.h"
#include "platform/variant/interfaces.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq::ui {
namespace {

using pqModel::PenStyle;
using pqModel::Side;
using pqSpinEdit::TpqSpinEdit;

// In the order of their enumeration.
QStringList PenStyleNames() { return {"实线", "虚线", "点线", "点划线", "双点划线"}; }
int PenStyleToIndex(PenStyle style) { return ChoiceOf(style, PenStyleNames().size()); }
PenStyle IndexToPenStyle(int index) { return static_cast<PenStyle>(index); }

}  // namespace

const char* BorderControls::NameOf(Side side) {
  static constexpr const char* kNames[] = {"Left", "Top", "Right", "Bottom"};
  return kNames[static_cast<int>(side)];
}

QString BorderControls::CaptionOf(Side side) {
  static constexpr const char* kCaptions[] = {"左边线", "上边线", "右边线", "下边线"};
  return kCaptions[static_cast<int>(side)];
}

BorderControls::BorderControls(const pqModel::TpqCell& cell) : layout_(new QGridLayout) {
  layout_->addWidget(new QLabel("线宽"), 0, 1);
  layout_->addWidget(new QLabel("线型"), 0, 2);
  layout_->setColumnStretch(2, 1);
  for (const Side side : pqModel::kSides) {
    const std::string line = NameOf(side) + std::string("Line");
    const Row row{
        New<QCheckBox>(("cb" + line).c_str(), CaptionOf(side)),
        New<TpqSpinEdit>(("ed" + line + "Width").c_str(),
                         TpqSpinEdit::Settings{.MinValue = 1, .MaxValue = 5, .MaxLength = 1}),
        New<QComboBox>(("cb" + line + "Style").c_str())};
    const pqModel::CellBorder& border = cell.Border(side);
    row.visible->setChecked(border.visible);
    row.width->SetAsInteger(border.width);
    row.style->addItems(PenStyleNames());
    row.style->setCurrentIndex(PenStyleToIndex(border.style));
    layout_->addWidget(row.visible, RowOf(side), 0);
    layout_->addWidget(row.width, RowOf(side), 1);
    layout_->addWidget(row.style, RowOf(side), 2);
    rows_.push_back(row);
  }
}

void BorderControls::ShowAll(bool visible) {
  for (const Row& row : rows_) row.visible->setChecked(visible);
}

pqGridEdits::BorderLines BorderControls::Lines() const {
  pqGridEdits::BorderLines lines;
  std::ranges::transform(rows_, lines.begin(), [](const Row& row) {
    return pqGridEdits::BorderLine{row.visible->isChecked(), row.width->GetAsInteger(),
                                   IndexToPenStyle(row.style->currentIndex())};
  });
  return lines;
}

std::optional<Text> ChooseCellPicture() {
  const std::optional<Path> file = desktop::Current().ChooseFileToOpen(
      {.filter = "所有可读文件 (*.bmp;*.png;*.ico;*.jpg;*.gif)|*.bmp;*.png;*.ico;*.jpg;*.gif|"
                 "BMP文件 (*.bmp)|*.bmp|JPEG文件 (*.jpg)|*.jpg|PNG文件 (*.png)|*.png|"
                 "图标文件 (*.ico)|*.ico|GIF文件 (*.GIF)|*.gif"_t,
       .start = vlUtils::ModulePath()});
  if (!file) return std::nullopt;
  // Copied under the name that a style can store. A name that GBK cannot express would be stored
  // with "?" in place of a character, and the copy would replace another picture of that name.
  const Text name = FromPath(file->filename());
  if (!IsGbkName(file->filename())) throw NotGbkName(name);
  files::Copy(*file, vlUtils::ModulePath() / ToPath(name));
  return name;
}

}  // namespace pq::ui
