// What each icon looks like, on a grid from 0 to 19.
#pragma once

#include <vector>

#include "ui/widgets/icons.h"

namespace pq::ui {

struct IconPaint {
  QRgb line;
  QRgb fill;  // With alpha.
  double width;
};

// A path is a run of: M x y (move), L x y (line), Q x y x y (curve), Z (close), and R or O with two
// opposite corners (rectangle, oval).
struct IconLayer {
  IconPaint paint;
  const char* path;
};

// Bottom layer first.
std::vector<IconLayer> LayersOf(Icon icon);

}  // namespace pq::ui
