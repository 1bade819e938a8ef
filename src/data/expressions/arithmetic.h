// What operators and functions share about numbers.
#pragma once

#include <cmath>

#include "data/expressions/expression.h"

namespace pq::pqExpressions {

// Integers are calculated in 64 bits, where nothing overflows, and keep their low 32.
inline int32_t Wrapped(int64_t value) { return static_cast<int32_t>(value); }

[[noreturn]] inline void FailInvalidOperation() { throw EMathError("无效的浮点运算"_t); }

inline double Finite(double value) {
  if (!std::isfinite(value)) FailInvalidOperation();
  return value;
}

}  // namespace pq::pqExpressions
