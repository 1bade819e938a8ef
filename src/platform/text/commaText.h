// Lists written as one comma-separated text: style names, expansion items, CSV lines.
#pragma once

#include "platform/text/text.h"

namespace pq {

// An item that holds a blank, a control character, a comma or a double quote stands in double
// quotes, with inner quotes doubled. A list of one empty item is two double quotes.
Text ToCommaText(std::span<const Text> items);

// The reverse. Outside quotes, blanks separate items just as commas do.
TextList ParseCommaText(const Text& text);

// `text` between two `quote` characters, with the inner ones doubled.
Text Quoted(const Text& text, char quote);

}  // namespace pq
