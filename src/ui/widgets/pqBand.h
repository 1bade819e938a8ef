#pragma once

#include <QWidget>

#include "model/template.h"

namespace pq::pqBand {

inline constexpr int kBandStripWidth = 40;

// The strip beside the page that names the band to which each line belongs.
class TpqBand : public QWidget {
 public:
  // `style` must outlive the strip.
  explicit TpqBand(pqModel::TpqTemplate& style);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBand(QPainter& painter, const pqModel::TpqLineList& lines,
                 const QString& caption) const;

  pqModel::TpqTemplate& style_;
};

}  // namespace pq::pqBand
