#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

#include "model/settings.h"

namespace pq::fuDesign {

// The status bar, which tells the paper and the margins.
class PageInfoBar : public QStatusBar {
 public:
  PageInfoBar();

  void ShowPageInfo(const pqModel::PageSettings& page);

 private:
  std::array<QLabel*, 4> panels_;
};

}  // namespace pq::fuDesign
