// Both kinds of words are first spelled in ASCII: each digit, then a letter for its place.
#include "base/chineseNumbers.h"

#include <cmath>

#include "foundation/vlUtils.h"
#include "platform/core/shortcuts.h"
#include "platform/registry/registry.h"
#include "platform/text/numbers.h"

namespace pq::pqUtils {
namespace {

struct Place {
  char letter;
  const char* words;
};

// From the units upwards.
constexpr Place kNumberPlaces[] = {{' ', ""},    {'S', "拾"},   {'B', "佰"},   {'Q', "仟"},
                                   {'W', "万"},  {'Y', "十万"}, {'U', "百万"}, {'I', "仟万"},
                                   {'O', "亿"},  {'P', "十亿"}, {'G', "百亿"}, {'H', "仟亿"},
                                   {'J', "万亿"}};
// From the cents upwards.
constexpr Place kMoneyPlaces[] = {{'F', "分"}, {'J', "角"}, {'Y', "元"}, {'S', "拾"}, {'B', "佰"},
                                  {'Q', "仟"}, {'W', "万"}, {'S', "拾"}, {'B', "佰"}, {'Q', "仟"},
                                  {'Z', "亿"}, {'S', "拾"}, {'B', "佰"}, {'Q', "仟"}};

bool IsOneOf(char letter, std::string_view letters) { return letters.find(letter) != letters.npos; }

Text CapitalDigit(char digit) { return "零壹贰叁肆伍陆柒捌玖"_t.Mid(2 * (digit - '0'), 2); }

Text Words(std::string_view letters, std::span<const Place> places = {}) {
  Text words;
  for (const char letter : letters) {
    const auto place = std::ranges::find(places, letter, &Place::letter);
    words += place == places.end() ? CapitalDigit(letter) : Text::FromUtf8(place->words);
  }
  return words;
}

Text Signed(double value, const Text& words) { return value < 0 ? "负"_t + words : words; }

struct DecimalDigits {
  std::string whole;
  std::string fraction;
};

DecimalDigits DigitsOf(double value) {
  const Text text = TrimmedFixedText(std::abs(value), kMaxDecimals);
  return {text.Before('.').Gbk(), text.Contains('.') ? text.After('.').Gbk() : ""};
}

// 壹十万伍万 becomes 壹拾伍万: a place drops the 万 or 亿 that the next one says again.
void MergePlaces(std::string& letters) {
  constexpr struct {
    char place, next, merged;
  } kMerges[] = {{'Y', 'W', 'S'}, {'U', 'Y', 'B'}, {'I', 'U', 'Q'},
                 {'P', 'O', 'S'}, {'G', 'P', 'B'}, {'H', 'G', 'Q'}};
  for (size_t i = 0; i < letters.size(); ++i) {
    for (const auto& merge : kMerges) {
      if (letters[i] == merge.place && IsOneOf(merge.next, letters.substr(i + 1, 3))) {
        letters[i] = merge.merged;
      }
    }
  }
}

std::string NumberLetters(const std::string& digits) {
  std::string letters;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] != '0') {
      letters += {digits[i], kNumberPlaces[digits.size() - 1 - i].letter};
    } else if (!letters.ends_with('0')) {
      letters += '0';
    }
  }
  if (letters.size() > 1 && letters.ends_with('0')) letters.pop_back();
  MergePlaces(letters);
  return letters;
}

// One 零 stands for a run of zeros before a digit of the same group: 亿, 万, 元 or the cents.
std::string MoneyLetters(const std::string& cents) {
  std::string letters;
  bool afterZero = false;
  for (size_t i = 0; i < cents.size(); ++i) {
    const char place = kMoneyPlaces[cents.size() - 1 - i].letter;
    const bool endsGroup = IsOneOf(place, "ZWY");
    if (cents[i] != '0') {
      if (afterZero) letters += '0';
      letters += {cents[i], place};
    } else if (endsGroup && !(place == 'W' && letters.ends_with('Z'))) {
      letters += place;
    }
    afterZero = cents[i] == '0' && !endsGroup;
  }
  return letters;
}

// The cents that the figures of `amount` show with two decimals, without sign and leading zeros:
// rounded half away from zero on the 15-digit decimal form, so that 2.665 has 267.
std::string CentsOf(double amount) {
  std::string cents = FixedText(std::abs(amount), 2).Gbk();
  std::erase(cents, '.');
  const size_t first = cents.find_first_not_of('0');
  return first == std::string::npos ? "0" : cents.substr(first);
}

registry::Key SpecialSymbolKey() {
  return {registry::Hive::kLocalMachine,
          "Software\\Microsoft\\Windows\\CurrentVersion\\RegUnicode"_t};
}

// A shortcut, taken only while shortcuts::Enabled(), for a number whose shortest text is plain and
// has a point: where that text has no more decimals than FloatToText keeps, rounding the number to
// them writes the same text, as both come from the number's 15 digits. The part before the point
// is as long as the text of the whole number; "-0" is one longer, which never changes the count.
bool KeepsAllItsDecimals(const Text& shortest) {
  const std::string_view text = shortest.Gbk();
  const size_t point = text.find('.');
  if (!shortcuts::Enabled() || point == text.npos || text.find('E') != text.npos) return false;
  const int decimals = static_cast<int>(text.size() - point - 1);
  return decimals <= std::min(15 - static_cast<int>(point), 8);
}

}  // namespace

Text NumberToChinese(double value) {
  constexpr size_t kMaxFractionDigits = 10;
  if (vlUtils::IsZero(value)) return "零"_t;
  const DecimalDigits digits = DigitsOf(value);
  if (!std::isfinite(value) || digits.whole.size() > std::size(kNumberPlaces)) {
    return TrimmedFixedText(value, kMaxDecimals);
  }
  Text words = Words(NumberLetters(digits.whole), kNumberPlaces);
  if (!digits.fraction.empty()) {
    words += "点"_t + Words(digits.fraction.substr(0, kMaxFractionDigits));
  }
  return Signed(value, words);
}

Text MoneyToChinese(double value) {
  if (!std::isfinite(value)) return FixedText(value, 2);
  const std::string cents = CentsOf(value);
  if (cents == "0") return "零元"_t;
  if (cents.size() > std::size(kMoneyPlaces)) return FixedText(value, 2);
  const Text words = Signed(value, Words(MoneyLetters(cents), kMoneyPlaces));
  return cents.ends_with('0') ? words + "整"_t : words;
}

Text MoneyDigit(const Text& amount, int index, Digits digits) {
  const double value = vlUtils::TextToFloat(amount);
  std::string cents = CentsOf(value);
  if (value < 0 && cents != "0") cents.insert(0, 1, '-');
  if (index >= 0 && index < std::ssize(cents)) {
    const char character = cents.rbegin()[index];
    if (digits == Digits::kArabic) return Text::Repeat(character, 1);
    return character == '-' ? "负"_t : CapitalDigit(character);
  }
  if (digits == Digits::kArabic) return index == std::ssize(cents) ? "￥"_t : Text();
  const Text symbol = SpecialSymbol();
  return symbol.IsEmpty() ? "※"_t : symbol;
}

Text SpecialSymbol() { return SpecialSymbolKey().ReadText("RegUnicode"_t).value_or(Text()); }

bool CanSetSpecialSymbol() { return SpecialSymbolKey().CanChange(); }

void SetSpecialSymbol(const Text& symbol) { SpecialSymbolKey().Write("RegUnicode"_t, symbol); }

Text FloatToText(double value) {
  if (vlUtils::IsZero(value)) return "0.0"_t;
  const Text shortest = FloatText(value);
  // FloatText writes ASCII alone, so its bytes are searched as they are.
  const std::string_view written = shortest.Gbk();
  if (written.find('.') == written.npos && written.find("E-") == written.npos) return shortest;
  if (KeepsAllItsDecimals(shortest)) return shortest;
  const int wholeSize = FixedText(std::trunc(value), 0).Size();
  return TrimmedFixedText(value, std::min(15 - wholeSize, 8));
}

Text BoolToCheckMark(bool value) { return value ? "√"_t : "×"_t; }

Text ReverseText(const Text& text) {
  return Text::FromGbk(std::string(text.Gbk().rbegin(), text.Gbk().rend()));
}

}  // namespace pq::pqUtils
