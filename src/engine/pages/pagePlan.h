// Where the pages break. The generator lays out exactly the pages of its plan, so their number is
// known before the first cell is filled and cannot differ from the number stored.
#pragma once

#include <climits>
#include <span>
#include <vector>

#include "engine/range.h"

namespace pq::pqEngine {

// What a detail row comes to once its empty lines are removed.
struct RowSize {
  int height = 1;         // 0 when nothing is left of it.
  bool isCounted = true;  // Whether it takes one of the rows of a table.
};

// What the plan needs to know of one bill. Heights are pixels.
struct BillSize {
  Range rows;
  // One for each row, or none when every row is counted and heights do not matter.
  std::vector<RowSize> rowSizes;
  int headerHeight = 0;
  int footerHeight = 0;
  // One for each line.
  std::vector<int> backCoverHeights;
};

// A run of rows with the footer under it.
struct PlannedTable {
  Range rows;
  int countedRows = 0;
  bool hasHeader = false;
  int blankLines = 0;
};

struct PlannedPage {
  int bill = 0;
  // None on a page that only continues a back cover.
  std::vector<PlannedTable> tables;
  Range backCoverLines;
  bool showsGrandTotals = false;
};

// Every bill begins a new page and has at least one.
using PagePlan = std::vector<PlannedPage>;

struct RowCountRules {
  int rowsPerTable = 1;
  int tablesPerPage = 1;
  bool repeatsHeader = true;
  bool fillsLastTable = false;
  int backCoverLineCount = 0;
  // Whether each bill ends as if it were printed alone, as vouchers and the groups of a split bill
  // do. Otherwise the bills share one end.
  bool endsEachBill = false;
  // Pixels between the top and the bottom margin. Where that is less than INT_MAX, the bills'
  // sizes hold the heights of all their rows and lines.
  int availableHeight = INT_MAX;
  int blankLineHeight = 0;  // Of one blank line that fills a table.
};

// The blank lines, the back cover and the grand totals come on the last page of each bill, or of
// all when the bills share their end. A table ends early where its next row would pass the room of
// its sheet with the footer under it, and a table that does not fit under the one before it begins
// a sheet, so that a row too tall for the set height goes on to the next page; the blank lines stop
// where the room ends, and the back cover goes on to pages of its own. A row that fits no page gets
// a table to itself.
PagePlan PlanByRowCount(std::span<const BillSize> bills, const RowCountRules& rules);

struct HeightRules {
  int availableHeight = 0;
  bool repeatsHeader = true;
};

// Each bill ends with its grand totals and its back cover. A row is never divided; one that fits no
// page gets a page to itself.
PagePlan PlanByHeight(std::span<const BillSize> bills, const HeightRules& rules);

}  // namespace pq::pqEngine
