#pragma once

#include <functional>

#include "platform/json/json.h"

namespace pq::pqDataReader {

// The row's value for a name in upper case; null when the row has none.
using FindRowValue = std::function<const json::Value*(const Text& name)>;

// The number of the row at `rowIndex`, which counts from 0. `rowNoExpr` continues an expression
// that begins with that number as a string: +'号' gives "1号".
Text EvalRowNo(size_t rowIndex, const Text& rowNoExpr, const FindRowValue& findValue);

}  // namespace pq::pqDataReader
