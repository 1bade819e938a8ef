// How large a text is and where its lines break; drawing breaks them in the same places.
//
// The classic Chinese faces lie on a fixed grid, whatever is installed: a line is one em high, a
// two-byte character one em wide and any other half of that. They are measured without Qt. Other
// faces have their own unhinted metrics. Everything here may be called from any thread.
#pragma once

#include <optional>
#include <string_view>

#include "platform/canvas/font.h"
#include "platform/core/geometry.h"

namespace pq::canvas {

enum class Wrap {
  // One line however long; CR and LF take no room.
  kSingleLine,
  // Lines end at CR, LF or both, though a break at the very end adds no line. A line that is too
  // long breaks at a blank or beside a Chinese character, failing that inside the word.
  kWords,
};

struct TextFlow {
  Wrap wrap = Wrap::kSingleLine;
  int spacing = 0;  // Pixels added after every character; may be negative.
};

int LineHeight(const LogFont& font);

// The width of the longest line and the height of all; an empty text is one line high. `width` is
// the room for a line and matters only to Wrap::kWords. Neither result exceeds kMaxTextExtent.
Size MeasureText(const Text& text, const LogFont& font, TextFlow flow = {}, int width = 0);

// The most bytes that a text without control characters may have for MeasureText to find it one
// line high without measuring its characters, as on the fixed grid; nothing where it measures
// them. Such texts are all as tall as the empty one.
std::optional<size_t> OneLineBytes(const LogFont& font, TextFlow flow, int width);
// Those that break or end lines; a tab counts as a blank.
bool HasControlCharacters(std::string_view gbk);

// The lines themselves, without their breaks and the blanks at which they were wrapped.
TextList BreakLines(const Text& text, const LogFont& font, TextFlow flow, int width);

inline constexpr int kMaxTextExtent = 1 << 24;

}  // namespace pq::canvas
