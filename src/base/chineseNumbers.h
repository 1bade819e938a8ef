// Numbers and amounts as bills show them.
#pragma once

#include "platform/text/text.h"

namespace pq::pqUtils {

// Capital numerals: 12.5 is 壹拾贰点伍. From 10^13 on, plain digits.
Text NumberToChinese(double value);
// Money words: 12.3 is 壹拾贰元叁角整. From 10^12 on, plain digits.
Text MoneyToChinese(double value);

enum class Digits { kArabic, kChinese };
// What stands in one ruled money column; `index` 0 is 分, 1 角, 2 元 and so on.
Text MoneyDigit(const Text& amount, int index, Digits digits);

// The character registered to fill empty money columns; empty when there is none.
Text SpecialSymbol();
// Throws registry::ERegistryException without the right to change the machine's settings.
void SetSpecialSymbol(const Text& symbol);
// Asks, without writing, whether SetSpecialSymbol would be allowed.
bool CanSetSpecialSymbol();

// The plain text of a total: at most 8 decimals, and "0.0" for zero.
Text FloatToText(double value);
Text BoolToCheckMark(bool value);
// Byte by byte.
Text ReverseText(const Text& text);

}  // namespace pq::pqUtils
