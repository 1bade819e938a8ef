// The 56 colours that a workbook can show.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/geometry.h"

namespace pq::workbook {

// A position in Palette().
enum class PaletteColor : uint8_t { kBlack, kWhite };

std::span<const Color> Palette();
PaletteColor NearestColor(Color color);

}  // namespace pq::workbook
