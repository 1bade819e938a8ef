// Puts gathered marks on a QPainter. Private to this folder.
#pragma once

#include <functional>

#include "platform/canvas/glyphTable.h"
#include "platform/canvas/layers.h"

namespace pq::canvas {

enum class Surface {
  kScreen,  // Lines and fills move to whole pixels of the device.
  kPaper,
};

// The font of a glyph run's number.
using FontOfRun = std::function<const QRawFont&(int font)>;

// Paints `layers` in order, `scale` times as large, and leaves the painter as it was.
void PaintLayers(QPainter& painter, Surface surface, double scale, std::span<const Layer> layers,
                 const FontOfRun& fontOf);

}  // namespace pq::canvas
