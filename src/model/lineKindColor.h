#pragma once

#include "model/line.h"

namespace pq::pqModel {

// The colour by which the designer tells the kinds of lines apart.
constexpr Color LineKindColor(TpqLineKind kind) {
  return kind == TpqLineKind::kBackCover ? Color::Rgb(0, 102, 51) : kBlack;
}

}  // namespace pq::pqModel
