// The detail table of JSON report data.
#pragma once

#include "data/readers/detailColumns.h"
#include "platform/table/table.h"

namespace pq::pqDataReader {

struct DetailLayout {
  DetailColumns columns;
  Text rowNoExpr;
  // Whether a compact response may add dynamic columns.
  bool fullDataMode = false;
};

// The row-number field and the columns, with the rows of `response` in either of their forms.
table::Table FillDetailRows(const json::Object& response, DetailLayout layout);

}  // namespace pq::pqDataReader
