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

// Line by line, each on the page where it still fits; one whose height is not known stays with the
// line before it.
void AddBackCover(PagePlan& plan, const BillSize& bill, int lineCount, int64_t used,
                  int availableHeight) {
  const bool isMeasured = std::ssize(bill.backCoverHeights) == lineCount;
  for (int line = 0; line < lineCount; ++line) {
    const int height = isMeasured ? bill.backCoverHeights[line] : 0;
    if (height > 0 && used > 0 && used + height > availableHeight) {
      plan.push_back(
          {.bill = plan.back().bill, .backCoverLines = {line, line}, .showsGrandTotals = true});
      used = 0;
    }
    ++plan.back().backCoverLines.end;
    used += height;
  }
}

// Lays the rows of one bill into tables, and the tables into sheets.
class RowCountLayout {
 public:
  RowCountLayout(PagePlan& plan, int billIndex, const BillSize& bill, const RowCountRules& rules)
      : plan_(plan), billIndex_(billIndex), bill_(bill), rules_(rules) {}

  void AddRows() {
    OpenPage();
    OpenTable(bill_.rows.first, true, 0);
    const int visibleEnd = EndOfVisibleRows(bill_);
    for (int row = bill_.rows.first; row < bill_.rows.end; ++row) {
      const RowSize size = SizeOf(bill_, row);
      const bool isFull = Table().countedRows >= std::max(rules_.rowsPerTable, 1);
      const bool lacksRoom = size.height > 0 && LacksRoomFor(size.height);
      if ((isFull && row < visibleEnd) || (lacksRoom && showsRows_)) {
        OpenTable(row, rules_.repeatsHeader, size.height);
      } else if (lacksRoom && std::ssize(plan_.back().tables) > 1) {
        MoveTableToNextPage();
      }
      if (size.height > 0) {
        showsRows_ = true;
        used_ += size.height;
      }
      AddRow(Table(), size);
    }
  }

  // With the blank lines, the grand totals and the back cover that its last page may take.
  void End() {
    plan_.back().showsGrandTotals = true;
    if (rules_.fillsLastTable) AddBlankLines();
    AddBackCover(plan_, bill_, rules_.backCoverLineCount, used_, rules_.availableHeight);
  }

 private:
  PlannedTable& Table() { return plan_.back().tables.back(); }

  bool LacksRoomFor(int64_t height) const { return used_ + height > rules_.availableHeight; }

  void OpenPage() {
    plan_.push_back({.bill = billIndex_});
    used_ = 0;
  }

  int64_t FrameHeight(bool hasHeader) const {
    return int64_t{hasHeader ? bill_.headerHeight : 0} + bill_.footerHeight;
  }

  // `firstHeight` is that of the row that opens it.
  void OpenTable(int row, bool hasHeader, int firstHeight) {
    const int64_t frame = FrameHeight(hasHeader);
    const PlannedPage& page = plan_.back();
    const bool isSheetFull = std::ssize(page.tables) >= std::max(rules_.tablesPerPage, 1);
    if (isSheetFull || (!page.tables.empty() && LacksRoomFor(frame + firstHeight))) OpenPage();
    plan_.back().tables.push_back(TableAt(row, hasHeader));
    used_ += frame;
    showsRows_ = false;
  }

  // One whose rows so far leave nothing on the paper.
  void MoveTableToNextPage() {
    const PlannedTable table = Table();
    plan_.back().tables.pop_back();
    OpenPage();
    plan_.back().tables.push_back(table);
    used_ = FrameHeight(table.hasHeader);
  }

  void AddBlankLines() {
    int64_t count = std::max(rules_.rowsPerTable, 1) - Table().countedRows;
    if (rules_.blankLineHeight > 0) {
      count =
          std::clamp<int64_t>((rules_.availableHeight - used_) / rules_.blankLineHeight, 0, count);
    }
    Table().blankLines = static_cast<int>(count);
    used_ += count * rules_.blankLineHeight;
  }

  PagePlan& plan_;
  const int billIndex_;
  const BillSize& bill_;
  const RowCountRules& rules_;
  int64_t used_ = 0;        // On the sheet at hand, with the footers of its tables.
  bool showsRows_ = false;  // Whether the table at hand has a row of some height.
};

}  // namespace

PagePlan PlanByRowCount(std::span<const BillSize> bills, const RowCountRules& rules) {
  PagePlan plan;
  for (int bill = 0; bill < std::ssize(bills); ++bill) {
    RowCountLayout layout(plan, bill, bills[bill], rules);
    layout.AddRows();
    const bool isLast = bill + 1 == std::ssize(bills);
    if (rules.endsEachBill || isLast) layout.End();
  }
  return plan;
}

PagePlan PlanByHeight(std::span<const BillSize> bills, const HeightRules& rules) {
  PagePlan plan;
  for (int bill = 0; bill < std::ssize(bills); ++bill) {
    const int64_t used = AddRowsByHeight(plan, bill, bills[bill], rules);
    plan.back().showsGrandTotals = true;
    const auto lineCount = static_cast<int>(bills[bill].backCoverHeights.size());
    AddBackCover(plan, bills[bill], lineCount, used, rules.availableHeight);
  }
  return plan;
}

}  // namespace pq::pqEngine
