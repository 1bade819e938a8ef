#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/pqClientDB.h"
#include "engine/cells/exactSum.h"
#include "engine/range.h"

namespace pq::pqEngine {

// Sums of detail fields over runs of rows. Each value is read once, when a sum first reaches it.
class Totals {
 public:
  // No sum may begin before `firstRow`. The values of `detail` must stay as they are.
  Totals(const pqClientDB::TpqClientDataSet& detail, int firstRow)
      : detail_(detail), firstRow_(firstRow) {}

  int FirstRow() const { return firstRow_; }
  // Throws for a field of a type that has no sum.
  double Sum(int field, Range rows);

 private:
  double RowValue(int row, int field) const;

  const pqClientDB::TpqClientDataSet& detail_;
  const int firstRow_;
  // For each field the sums of no rows, of the first row, of the first two, and so on.
  std::map<int, std::vector<ExactSum>> prefixSums_;
};

// Where the passes of one generation over its bills keep their sums, so that planning the pages and
// laying them out read and sum each row once.
using SharedTotals = std::optional<Totals>;

}  // namespace pq::pqEngine
