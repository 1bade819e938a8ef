#include "engine/pages/pagePlan.h"

#include <algorithm>
#include <cstdint>

namespace pq::pqEngine {
namespace {

RowSize SizeOf(const BillSize& bill, int row) {
  return bill.rowSizes.empty() ? RowSize{} : bill.rowSizes[row - bill.rows.first];
}

// The rows from here on leave nothing on the paper, so they must not open a page.
int EndOfVisibleRows(const BillSize& bill) {
  int end = bill.rows.end;
  while (end > bill.rows.first && SizeOf(bill, end - 1).height == 0) --end;
  return end;
}

PlannedTable TableAt(int row, bool hasHeader) {
  return {.rows = {row, row}, .hasHeader = hasHeader};
}

void AddRow(PlannedTable& table, RowSize size) {
  ++table.rows.end;
  if (size.isCounted) ++table.countedRows;
}

std::vector<PlannedTable> TablesByRowCount(const BillSize& bill, const RowCountRules& rules) {
  const int visibleEnd = EndOfVisibleRows(bill);
  std::vector tables{TableAt(bill.rows.first, true)};
  for (int row = bill.rows.first; row < bill.rows.end; ++row) {
    const bool isFull = tables.back().countedRows >= std::max(rules.rowsPerTable, 1);
    if (isFull && row < visibleEnd) tables.push_back(TableAt(row, rules.repeatsHeader));
    AddRow(tables.back(), SizeOf(bill, row));
  }
  return tables;
}

// Returns the height that is used on the bill's last page.
int64_t AddRowsByHeight(PagePlan& plan, int billIndex, const BillSize& bill,
                        const HeightRules& rules) {
  int64_t used = 0;
  bool showsRows = false;
  const auto openPage = [&](int row, bool hasHeader) {
    plan.push_back({.bill = billIndex, .tables = {TableAt(row, hasHeader)}});
    used = int64_t{bill.footerHeight} + (hasHeader ? bill.headerHeight : 0);
    showsRows = false;
  };

  openPage(bill.rows.first, true);
  for (int row = bill.rows.first; row < bill.rows.end; ++row) {
    const RowSize size = SizeOf(bill, row);
    if (size.height > 0) {
      if (showsRows && used + size.height > rules.availableHeight) {
        openPage(row, rules.repeatsHeader);
      }
      showsRows = true;
      used += size.height;
    }
    AddRow(plan.back().tables.back(), size);
  }
  return used;
}

void AddBackCoverByHeight(PagePlan& plan, const BillSize& bill, int64_t used,
                          const HeightRules& rules) {
  for (const int height : bill.backCoverHeights) {
    if (height > 0 && used > 0 && used + height > rules.availableHeight) {
      const int line = plan.back().backCoverLines.end;
      plan.push_back(
          {.bill = plan.back().bill, .backCoverLines = {line, line}, .showsGrandTotals = true});
      used = 0;
    }
    ++plan.back().backCoverLines.end;
    used += height;
  }
}

void EndBill(PlannedPage& last, const RowCountRules& rules) {
  last.showsGrandTotals = true;
  last.backCoverLines = {0, rules.backCoverLineCount};
  if (rules.fillsLastTable) {
    PlannedTable& table = last.tables.back();
    table.blankLines = std::max(rules.rowsPerTable, 1) - table.countedRows;
  }
}

}  // namespace

PagePlan PlanByRowCount(std::span<const BillSize> bills, const RowCountRules& rules) {
  PagePlan plan;
  for (int bill = 0; bill < std::ssize(bills); ++bill) {
    plan.push_back({.bill = bill});
    for (const PlannedTable& table : TablesByRowCount(bills[bill], rules)) {
      if (std::ssize(plan.back().tables) >= std::max(rules.tablesPerPage, 1)) {
        plan.push_back({.bill = bill});
      }
      plan.back().tables.push_back(table);
    }
    const bool isLast = bill + 1 == std::ssize(bills);
    if (rules.endsEachBill || isLast) EndBill(plan.back(), rules);
  }
  return plan;
}

PagePlan PlanByHeight(std::span<const BillSize> bills, const HeightRules& rules) {
  PagePlan plan;
  for (int bill = 0; bill < std::ssize(bills); ++bill) {
    const int64_t used = AddRowsByHeight(plan, bill, bills[bill], rules);
    plan.back().showsGrandTotals = true;
    AddBackCoverByHeight(plan, bills[bill], used, rules);
  }
  return plan;
}

}  // namespace pq::pqEngine
