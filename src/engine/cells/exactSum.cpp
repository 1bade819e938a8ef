#include "engine/cells/exactSum.h"

#include <cmath>

#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

constexpr int kDigits = 15;
constexpr long double kUnitsInOne = 1E15L;
// Below it, a hundred million terms fit in 128 bits.
constexpr double kLarge = 1E15;

}  // namespace

ExactSum& ExactSum::operator+=(double term) {
  if (!(std::abs(term) < kLarge)) {
    large_ += term;
    return *this;
  }
  const FifteenDigits decimal = FifteenDigitsOf(term);
  Units units = 0;
  for (const char digit : decimal.digits) units = units * 10 + (digit - '0');
  int shift = decimal.point - static_cast<int>(decimal.digits.size()) + kDigits;
  for (; shift > 0; --shift) units *= 10;
  for (; shift < 0 && units != 0; ++shift) units /= 10;
  units_ += decimal.negative ? -units : units;
  return *this;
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
