#include "engine/cells/exactSum.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace pq::pqEngine {
namespace {

constexpr int kDigits = 15;
constexpr long double kUnitsInOne = 1E15L;
// Below it, a hundred million terms fit in 128 bits.
constexpr double kLarge = 1E15;

// digits × 10^exponent
struct Decimal {
  int64_t digits = 0;
  int exponent = 0;
};

Decimal DecimalOf(double magnitude) {
  char text[32];  // 1.23450000000000e+02
  const char* const end = std::to_chars(std::begin(text), std::end(text), magnitude,
                                        std::chars_format::scientific, kDigits - 1)
                              .ptr;
  Decimal decimal;
  const char* next = text;
  for (; *next != 'e'; ++next) {
    if (*next != '.') decimal.digits = decimal.digits * 10 + (*next - '0');
  }
  std::from_chars(next + (next[1] == '+' ? 2 : 1), end, decimal.exponent);
  decimal.exponent -= kDigits - 1;
  return decimal;
}

}  // namespace

ExactSum& ExactSum::operator+=(double term) {
  if (!(std::abs(term) < kLarge)) {
    large_ += term;
    return *this;
  }
  const Decimal decimal = DecimalOf(std::abs(term));
  Units units = decimal.digits;
  int shift = decimal.exponent + kDigits;
  for (; shift > 0; --shift) units *= 10;
  for (; shift < 0 && units != 0; ++shift) units /= 10;
  units_ += term < 0 ? -units : units;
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
