#pragma once

#include <vector>

#include "engine/data/reportData.h"
#include "engine/range.h"

namespace pq::pqEngine {

// What is laid out under one header, from a new page on: a master record with its rows, or a group
// of a split bill.
struct Bill {
  int masterRow = 0;  // Lies outside a master set without records.
  Range rows;
  Text key;  // That of the group.
  Range grandTotalRows;
  int runningTotalStart = 0;
  bool isVoucher = false;
};

// The rows of each voucher where the master records are vouchers; else none. A voucher's rows are
// sorted within it, and split within it where there are several. Throws EPrepareError when they
// cannot be read.
std::vector<Range> RowsOfVouchers(const ReportData& data);

// At least one, from data that have been opened for `style`. Throws EPrepareError when the rows of
// a voucher cannot be read.
std::vector<Bill> ListBills(const ReportData& data, const pqModel::TpqModel& style);

}  // namespace pq::pqEngine
