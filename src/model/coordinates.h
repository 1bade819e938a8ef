// Stored styles and hosts may give any 32-bit length. Layout therefore sums in 64 bits and brings
// each result back into a range in which a further sum or difference cannot overflow.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pq::pqModel {

inline constexpr int kMaxCoordinate = 1 << 29;

constexpr int Coordinate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

constexpr int Sum(auto... lengths) { return Coordinate((int64_t{0} + ... + lengths)); }
constexpr int Less(int64_t length, auto... parts) { return Coordinate((length - ... - parts)); }

// value × numerator / denominator + 0.5, truncated. The denominator is positive.
constexpr int Scaled(int value, int numerator, int denominator) {
  return Coordinate((2 * int64_t{Coordinate(value)} * numerator + denominator) /
                    (2 * int64_t{denominator}));
}

}  // namespace pq::pqModel
