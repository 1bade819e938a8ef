#pragma once

#include "platform/text/numbers.h"

namespace pq::pqEngine {

// A sum of numbers as they are written: each term counts with its 15 significant decimal digits,
// so that cents neither drift over many rows nor leave a remainder when they cancel.
class ExactSum {
 public:
  ExactSum& operator+=(double term);
  // Adds what += adds for the number that `term` reads as, from its digits, where it has at most 15
  // significant digits and at most 15 decimals, and is below 1E15; then no reading of it as a
  // number rounds anything. False, adding nothing, for any other decimal.
  bool AddWritten(const PlainDecimal& term);
  // The sum of the terms that `later` has beyond those of `earlier`.
  friend ExactSum operator-(ExactSum later, const ExactSum& earlier);

  double Value() const;

 private:
  __extension__ using Units = __int128;

  Units units_ = 0;  // Of 1E-15.
  // The terms from 1E15 on, whose 15 digits hold no decimals.
  long double large_ = 0;
};

}  // namespace pq::pqEngine
