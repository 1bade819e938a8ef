/*
 * Adds decimals as whole counts of 1E-15 in a 128-bit integer, so that binary fractions play no
 * part until Value converts the sum. Terms from a double and terms from written digits end up in
 * the same count and can be mixed freely, while those too large for it gather in a separate long
 * double.
 */
#include "engine/cells/exactSum.h"

#include <cmath>

#include "platform/core/shortcuts.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

constexpr int kDigits = 15;
constexpr long double kUnitsInOne = 1E15L;
// Below it, a hundred million terms fit in 128 bits.
constexpr double kLarge = 1E15;

}  // namespace

ExactSum& ExactSum::operator+=(double term) {
  // Written as a negation so that NaN, which fails every comparison, also goes to large_ and never
  // reaches the digit code.
  if (!(std::abs(term) < kLarge)) {
    large_ += term;
    return *this;
  }
  // The digits of a number of few decimals are those of its units.
  if (const auto few = shortcuts::Enabled() ? FewDecimalUnitsOf(term) : std::nullopt) {
    Units units = few->count;
    // 12.5 comes as 125 with 1 decimal; 14 multiplications by ten make it 12.5E15 units.
    for (int shift = kDigits - few->decimals; shift > 0; --shift) units *= 10;
    units_ += units;
    return *this;
  }
  const FifteenDigits decimal = FifteenDigitsOf(term);
  Units units = 0;
  for (const char digit : decimal.digits) units = units * 10 + (digit - '0');
  int shift = decimal.point - static_cast<int>(decimal.digits.size()) + kDigits;
  for (; shift > 0; --shift) units *= 10;
  // Decimals past the fifteenth are cut off, and the loop ends early once nothing is left of a
  // tiny number.
  for (; shift < 0 && units != 0; ++shift) units /= 10;
  units_ += decimal.negative ? -units : units;
  return *this;
}

bool ExactSum::AddWritten(const PlainDecimal& term) {
  // At most 30 digits in all keep units below 1E30, far inside 128 bits.
  if (term.whole.size() > kDigits || term.fraction.size() > kDigits) return false;
  Units units = 0;
  size_t significant = 0;  // From the first digit that is not zero to the last.
  size_t zerosAtEnd = 0;
  for (const std::string_view part : {term.whole, term.fraction}) {
    for (const char digit : part) {
      units = units * 10 + (digit - '0');
      if (units != 0) ++significant;
      zerosAtEnd = digit == '0' ? zerosAtEnd + 1 : 0;
    }
  }
  // Zeros at the end are forgiven: "1.500000000000000" counts 16 digits but ends in 15 zeros and
  // passes, while "1.000000000000001" is refused.
  if (significant > kDigits + zerosAtEnd) return false;
  for (size_t shift = term.fraction.size(); shift < kDigits; ++shift) units *= 10;
  units_ += term.negative ? -units : units;
  return true;
}

ExactSum operator-(ExactSum later, const ExactSum& earlier) {
  later.units_ -= earlier.units_;
  later.large_ -= earlier.large_;
  return later;
}

double ExactSum::Value() const {
  return static_cast<double>(static_cast<long double>(units_) / kUnitsInOne + large_);
}

}  // namespace pq::pqEngine
