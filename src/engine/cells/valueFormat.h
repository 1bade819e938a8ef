// How values show in cells.
#pragma once

#include "data/pqClientDB.h"
#include "model/cell.h"

namespace pq::pqEngine {

// A Boolean shows as a tick or a cross. Empty for a row outside the set.
Text FieldValueText(const pqClientDB::TpqClientDataSet& set, int row, int field);
// Whether FieldValueText of this field is the value's stored bytes as they stand (empty for a
// null), which BytesAt reads without a copy.
bool ShowsStoredBytes(const pqClientDB::TpqClientDataSet& set, int field);

// In the number format of `cell`; with two decimals when it has none.
Text FormatNumber(double number, const pqModel::TpqCell& cell);
// The number that `value` is in the number format of `cell`; `value` itself when it is none.
Text FormatNumberIn(const Text& value, const pqModel::TpqCell& cell);

// "2024-03-05 13:30:00" as "2024年3月5日 13:30:00". What is no date stays as it is.
Text FormatDate(const Text& value);

}  // namespace pq::pqEngine
