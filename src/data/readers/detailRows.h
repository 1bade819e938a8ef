// The detail table of JSON report data.
#pragma once

#include "data/readers/detailColumns.h"
#include "platform/json/gbkReader.h"
#include "platform/table/table.h"

namespace pq::pqDataReader {

struct DetailLayout {
  DetailColumns columns;
  Text rowNoExpr;
  // Whether a compact response may add dynamic columns.
  bool fullDataMode = false;
};

// Where FillDetailRows finds the rows of a response: the reader may leave the list at either in
// the text.
const std::vector<json::Way>& DetailRowsWays();

// The row-number field and the columns, with the rows of `response` in either of their forms.
// Where the rows' list was left in the text, `leftOut` has them.
table::Table FillDetailRows(const json::Object& response, DetailLayout layout,
                            const std::optional<json::ListInText>& leftOut = std::nullopt);

}  // namespace pq::pqDataReader
