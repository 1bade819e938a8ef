/*
 * Plans pages for bills with PlanByRowCount and PlanByHeight and compares each plan, written as
 * one line of text by Describe, with the text expected. Bills given by a row range alone break by
 * count, while those from BillOfHeights carry row heights that must also fit the paper. A new case
 * is one more entry in a table and needs no new code.
 */
#include "engine/pages/pagePlan.h"

#include <gtest/gtest.h>

#include <string>

namespace pq::pqEngine {
namespace {

// Pages in brackets. H is a header, 0-3 the rows 0 to 2, +2 two blank lines, c0-1 the first line of
// the back cover, $ the grand totals.
std::string Describe(const PagePlan& plan) {
  const auto range = [](Range r) { return std::to_string(r.first) + "-" + std::to_string(r.end); };
  std::string text;
  for (const PlannedPage& page : plan) {
    text += "[";
    for (const PlannedTable& table : page.tables) {
      text += (table.hasHeader ? "H" : "") + range(table.rows);
      text += table.blankLines > 0 ? "+" + std::to_string(table.blankLines) + " " : " ";
    }
    if (!page.backCoverLines.IsEmpty()) text += "c" + range(page.backCoverLines) + " ";
    if (page.showsGrandTotals) text += "$ ";
    // Each part added above ends in a space, which the bracket replaces here. A page without any
    // part would lose its opening bracket instead.
    text.back() = ']';
  }
  return text;
}

BillSize BillOfHeights(const std::vector<int>& heights, std::vector<int> backCover = {}) {
  BillSize bill{{0, static_cast<int>(heights.size())}, {}, 20, 10, std::move(backCover)};
  // A row of height 0 gets false as its second value and takes no place in the count: at two rows
  // to a table, heights 1 0 1 0 1 1 0 0 split into 0-3 and 3-8.
  for (const int height : heights) bill.rowSizes.push_back({height, height > 0});
  return bill;
}

TEST(PagePlan, ByRowCount) {
  const BillSize rows25{{0, 25}};
  const struct {
    std::vector<BillSize> bills;
    // Counts of 0 plan like 1. Blank lines fill only the last bill's table, 30 - 5 = 25, unless
    // endsEachBill gives each bill its own blank lines, back cover and totals.
    RowCountRules rules;
    const char* plan;
  } cases[] = {
      {{{{0, 0}}},
       {.rowsPerTable = 10, .tablesPerPage = 2, .backCoverLineCount = 1},
       "[H0-0 c0-1 $]"},
      {{{{0, 20}}}, {.rowsPerTable = 10}, "[H0-10][H10-20 $]"},
      {{{{0, 2}}}, {.rowsPerTable = 0, .tablesPerPage = 0}, "[H0-1][H1-2 $]"},
      {{rows25}, {.rowsPerTable = 10, .repeatsHeader = false}, "[H0-10][10-20][20-25 $]"},
      {{rows25, rows25},
       {.rowsPerTable = 10, .tablesPerPage = 2, .backCoverLineCount = 2},
       "[H0-10 H10-20][H20-25][H0-10 H10-20][H20-25 c0-2 $]"},
      {{{{0, 3}}, {{3, 8}}}, {.rowsPerTable = 30, .fillsLastTable = true}, "[H0-3][H3-8+25 $]"},
      {{{{0, 3}}, {{3, 8}}},
       {.rowsPerTable = 4, .fillsLastTable = true, .backCoverLineCount = 1, .endsEachBill = true},
       "[H0-3+1 c0-1 $][H3-7][H7-8+3 c0-1 $]"},
      {{BillOfHeights({1, 0, 1, 0, 1, 1, 0, 0})}, {.rowsPerTable = 2}, "[H0-3][H3-8 $]"},
      // Rows taller than the paper has room for, headers of 20 and footers of 10 pixels.
      {{BillOfHeights({30, 30, 30, 30})},
       {.rowsPerTable = 10, .availableHeight = 100},
       "[H0-2][H2-4 $]"},
      {{BillOfHeights({150, 10, 0})},
       {.rowsPerTable = 10, .availableHeight = 100},
       "[H0-1][H1-3 $]"},
      {{BillOfHeights({20, 20, 20, 20, 20, 20})},
       {.rowsPerTable = 2, .tablesPerPage = 2, .availableHeight = 140},
       "[H0-2 H2-4][H4-6 $]"},
      {{BillOfHeights({20, 20, 20, 20, 20, 20})},
       {.rowsPerTable = 2, .tablesPerPage = 2, .availableHeight = 119},
       "[H0-2][H2-4][H4-6 $]"},
      {{BillOfHeights({20, 0, 60})},
       {.rowsPerTable = 1, .tablesPerPage = 2, .availableHeight = 100},
       "[H0-1][H1-3 $]"},
      {{BillOfHeights({20})},
       {.rowsPerTable = 5, .fillsLastTable = true, .availableHeight = 110, .blankLineHeight = 20},
       "[H0-1+3 $]"},
      {{BillOfHeights({20, 20}, {30, 40})},
       {.rowsPerTable = 10, .backCoverLineCount = 2, .availableHeight = 100},
       "[H0-2 c0-1 $][c1-2 $]"},
  };
  // Room may be used up exactly: two tables of 20 + 40 + 10 fill 140, but at 119 even a second
  // table of one row, 70 + 50, is a pixel too tall.
  for (const auto& each : cases) {
    EXPECT_EQ(Describe(PlanByRowCount(each.bills, each.rules)), each.plan);
  }
}

// Header and footer take 30 of the 100, so rows of 35 + 35 fit and 35 + 36 do not. Without a
// repeated header later pages have 90 and take 45 + 45. A row of 500 or a back cover line of 200
// is still placed, since otherwise the plan could not go on.
TEST(PagePlan, ByHeight) {
  const struct {
    std::vector<BillSize> bills;
    bool repeatsHeader;
    const char* plan;
  } cases[] = {
      {{BillOfHeights({35, 35, 35, 36})}, true, "[H0-2][H2-3][H3-4 $]"},
      {{BillOfHeights({45, 45, 45})}, false, "[H0-1][1-3 $]"},
      {{BillOfHeights({500, 0, 10, 500, 0})}, true, "[H0-2][H2-3][H3-5 $]"},
      {{BillOfHeights({}, {70}), BillOfHeights({10}, {60})}, true, "[H0-0 c0-1 $][H0-1 c0-1 $]"},
      {{BillOfHeights({40}, {30, 60, 50, 200})}, true, "[H0-1 c0-1 $][c1-2 $][c2-3 $][c3-4 $]"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(Describe(PlanByHeight(each.bills, {100, each.repeatsHeader})), each.plan);
  }
}

}  // namespace
}  // namespace pq::pqEngine
