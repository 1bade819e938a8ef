// The canvas of both screen and paper. Private to this folder and the pipeline's.
#pragma once

#include "platform/canvas/gatheringCanvas.h"
#include "platform/canvas/layerPainter.h"

namespace pq::canvas {

class PainterCanvas final : public GatheringCanvas {
 public:
  PainterCanvas(QPainter& painter, Surface surface, TextColors textColors)
      : GatheringCanvas(textColors), painter_(painter), surface_(surface) {}
  ~PainterCanvas() override { Flush(); }

  // Units of the painter per page pixel, for what is drawn from now on.
  void SetScale(double scale);
  // Paints what has been gathered.
  void Flush() override;
  void FlushForeign(const std::vector<Layer>& layers, std::span<const int> fonts) override;

 private:
  QPainter& painter_;
  const Surface surface_;
  double scale_ = 1;
};

}  // namespace pq::canvas
