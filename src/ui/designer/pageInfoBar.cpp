/*
 * Shows the paper's name, size and orientation and the four margins in panels that are made once
 * and refilled by each call of ShowPageInfo.
 */
#include "ui/designer/pageInfoBar.h"

#include "ui/widgets/form.h"

namespace pq::fuDesign {

PageInfoBar::PageInfoBar() {
  setObjectName("StatusBar");
  setSizeGripEnabled(false);
  // One width for each panel, in the same order; a further panel needs an entry here.
  constexpr int kLeastWidths[] = {150, 200, 80, 120};
  for (size_t index = 0; index < panels_.size(); ++index) {
    QLabel* panel = panels_[index] = ui::New<QLabel>(("Panel" + std::to_string(index)).c_str());
    panel->setTextFormat(Qt::PlainText);
    panel->setIndent(6);
    panel->setMinimumWidth(kLeastWidths[index]);
    addWidget(panel);
  }
}

void PageInfoBar::ShowPageInfo(const pqModel::PageSettings& page) {
  // The settings hold tenths of a millimetre for the upright sheet: 2100 by 2970 is shown as 210
  // by 297, and as 297 by 210 in landscape.
  Size paper{page.PaperWidth / 10, page.PaperHeight / 10};
  if (page.IsLandscape()) std::swap(paper.width, paper.height);
  panels_[0]->setText(ToQt(Format("纸张名称：%s"_t, page.PaperName)));
  panels_[1]->setText(ToQt(Format(" 宽:【%d毫米】高:【%d毫米】"_t, paper.width, paper.height)));
  panels_[2]->setText(page.IsLandscape() ? "【横向】" : "【纵向】");
  panels_[3]->setText(
      ToQt(Format("左边距：%d毫米 右边距：%d毫米 上边距:%d毫米 下边距:%d毫米"_t, page.LeftMarginMM,
                  page.RightMarginMM, page.TopMarginMM, page.BottomMarginMM)));
}

}  // namespace pq::fuDesign
