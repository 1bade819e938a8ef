#pragma once

#include <optional>

#include "model/line.h"

namespace pq::fuLineProp {

struct LineProperties {
  int height = 0;
  pqModel::TpqLineKind kind = pqModel::TpqLineKind::kOrdinary;  // Or kBackCover.
};

// Asks for the height and the print position of lines. Nothing after a cancel.
std::optional<LineProperties> Execute(const LineProperties& current);

}  // namespace pq::fuLineProp
