/*
 * Paints gathered layers on a QPainter at the current scale, from this canvas or from another
 * whose font numbers are translated first.
 */
#include "platform/canvas/painterCanvas.h"

#include <QPainter>

namespace pq::canvas {

std::unique_ptr<Canvas> ScreenCanvas(QPainter& painter, double zoom) {
  auto canvas = std::make_unique<PainterCanvas>(painter, Surface::kScreen, TextColors::kAsGiven);
  canvas->SetScale(zoom);
  return canvas;
}

void PainterCanvas::SetScale(double scale) {
  // Marks gathered so far belong to the old scale.
  Flush();
  scale_ = scale;
}

void PainterCanvas::Flush() {
  // The layers are taken even when the painter is inactive, and are then dropped unpainted.
  const std::vector<Layer> layers = layers_.Take();
  if (!layers.empty() && painter_.isActive()) {
    PaintLayers(painter_, surface_, scale_, layers,
                [&](int font) -> const QRawFont& { return glyphs_.Font(font); });
  }
}

void PainterCanvas::FlushForeign(const std::vector<Layer>& layers, std::span<const int> fonts) {
  if (!layers.empty() && painter_.isActive()) {
    PaintLayers(painter_, surface_, scale_, layers,
                [&](int font) -> const QRawFont& { return glyphs_.Font(fonts[font]); });
  }
}

}  // namespace pq::canvas
