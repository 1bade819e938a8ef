#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/pqClientDB.h"
#include "engine/cells/exactSum.h"
#include "engine/range.h"

namespace pq::pqEngine {

// A sum as it is written: that of an integer field is exact in 64 bits.
struct Total {
  double number = 0;
  std::optional<int64_t> integer;
};

// Sums of detail fields over runs of rows. Each value is read once, when a sum first reaches it.
class Totals {
 public:
  // No sum may begin before `firstRow`. The values of `detail` must stay as they are.
  Totals(const pqClientDB::TpqClientDataSet& detail, int firstRow)
      : detail_(detail), firstRow_(firstRow) {}

  int FirstRow() const { return firstRow_; }
  // Throws for a field of a type that has no sum, and for an integer sum beyond 64 bits.
  Total Sum(int field, Range rows);

 private:
  __extension__ using Integer = __int128;

  double RowValue(int row, int field) const;
  // A shortcut for RowValue, taken only while shortcuts::Enabled(): where the field stores texts,
  // one that is a plain decimal is added as it is written. False, adding nothing, for others.
  bool IsWrittenText(int field) const;
  bool AddWrittenValue(ExactSum& sum, int row, int field) const;
  Total IntegerSum(int field, Range rows);

  const pqClientDB::TpqClientDataSet& detail_;
  const int firstRow_;
  // For each field the sums of no rows, of the first row, of the first two, and so on.
  std::map<int, std::vector<ExactSum>> prefixSums_;
  // The same for integer fields, wide enough that no run of 64-bit values overflows them.
  std::map<int, std::vector<Integer>> integerPrefixSums_;
};

// Where the passes of one generation over its bills keep their sums, so that planning the pages and
// laying them out read and sum each row once.
using SharedTotals = std::optional<Totals>;

}  // namespace pq::pqEngine
