#pragma once

namespace pq::pqEngine {

// A sum of numbers as they are written: each term counts with its 15 significant decimal digits,
// so that cents neither drift over many rows nor leave a remainder when they cancel.
class ExactSum {
 public:
  ExactSum& operator+=(double term);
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
