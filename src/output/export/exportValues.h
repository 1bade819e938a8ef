// What the exports make of a text: a number, a date, or the text itself.
#pragma once

#include <optional>

#include "platform/text/text.h"

namespace pq::pqOutput {

// False for codes such as 007 and 1234567890, and for whatever a sheet's number would alter.
// Otherwise the value is vlUtils::NumberOfText's.
bool IsExportNumber(const Text& text);
// Whether an export number is written as 1E-7 or 5.5E15, which no fixed format shows as it was.
bool HasExponent(const Text& number);
// How many digits follow the decimal point.
int DecimalsOf(const Text& number);

// The sheet's day number for a text such as 2024-03-05.
std::optional<int> ParseExportDate(const Text& text);

// Without tabs, and without the line feeds that a carriage return follows, which goes too.
Text CleanCellText(Text text);

}  // namespace pq::pqOutput
