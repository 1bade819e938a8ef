// Split bills: the detail rows in groups by the value of one field.
#pragma once

#include "data/pqClientDB.h"
#include "engine/data/splitList.h"
#include "engine/range.h"

namespace pq::pqEngine {

// Styles store these numbers. Any other counts as kWhole.
enum class SplitKeyMode {
  kWhole = 1,
  kLeft = 2,
  kRight = 3,
  kMiddle = 4,
  kIgnoreEmpty = 5,  // A row without a value belongs to the group of the row before it.
};

struct SplitRule {
  Text fieldName;
  SplitKeyMode mode = SplitKeyMode::kWhole;
  // Bytes, counted from 1. A character of which they take only half is taken whole.
  int begin = 0;
  int end = 0;
};

// Detail rows that lie group after group.
struct SplitRows {
  table::Table rows;
  TpqFenDanList groups;
};

// The groups come in the order of the split field, or with kIgnoreEmpty as they are met. Within a
// group the rows keep the order of `detail`. Where `vouchers` gives the rows of each voucher, each
// is split on its own, voucher after voucher; there the rows of `detail` lie in their order.
SplitRows OrganizeSplitConditions(const pqClientDB::TpqClientDataSet& detail, const SplitRule& rule,
                                  std::span<const Range> vouchers = {});

// One row for each group, with the sums of the fields that hold numbers.
SplitRows BuildSplitSummaryData(const table::Table& rows, const TpqFenDanList& groups,
                                const SplitRule& rule);

}  // namespace pq::pqEngine
