#include "engine/pages/planner.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/pages/bandWriter.h"
#include "platform/core/shortcuts.h"

namespace pq::pqEngine {
namespace {

using pqModel::TpqContent;
using pqModel::TpqTemplate;

// Builds the lines of bills only to see what becomes of them.
class Trial {
 public:
  Trial(const TpqTemplate& style, ReportData& data, TpqContent& scratch, SharedTotals& totals)
      : style_(style),
        scratch_(scratch),
        writer_(style, data, scratch, totals),
        measuresTexts_(writer_.MeasuresBodyLines() && shortcuts::Enabled()) {}

  BillSize Measure(const Bill& bill) {
    writer_.BeginBill(bill);
    BillSize size{bill.rows};
    // As if the bill had one page, on which its totals are as long as they get.
    Position position{.rowsSoFar = bill.rows, .rowsOnPage = bill.rows.Count()};

    if (!bill.rows.IsEmpty()) position.row = bill.rows.first;
    writer_.EmitMasterLines(position);
    size.headerHeight = TakeHeight();

    const std::optional<RowSize> fitting =
        measuresTexts_ ? writer_.SizeOfFittingRows(bill.rows) : std::nullopt;
    for (int row = bill.rows.first; row < bill.rows.end; ++row) {
      position.row = row;
      position.rowsSoFar.end = row + 1;
      size.rowSizes.push_back(fitting ? *fitting : MeasureRow(position));
    }

    writer_.EmitFooterLines(position);
    size.footerHeight = TakeHeight();
    for (int line = 0; line < style_.BackCoverLineCount(); ++line) {
      writer_.EmitBackCoverLines(position, {line, line + 1});
      size.backCoverHeights.push_back(TakeHeight());
    }
    return size;
  }

  // That of a blank line that fills a table.
  int MeasureBlankLine() {
    writer_.AddBlankLines(1, 0);
    return TakeHeight();
  }

 private:
  RowSize MeasureRow(const Position& position) {
    if (measuresTexts_) return writer_.MeasureBodyLines(position);
    const bool isCounted = writer_.EmitBodyLines(position);
    return {TakeHeight(), isCounted};
  }

  int TakeHeight() {
    scratch_.Layout();
    pqModel::TpqLineList lines;
    for (const auto& line : scratch_.Lines()) lines.push_back(line.get());
    const int height = HeightOf(lines);
    writer_.ClearLines();
    return height;
  }

  const TpqTemplate& style_;
  TpqContent& scratch_;
  BandWriter writer_;
  // Rows are measured by their texts without building their lines, unless the shortcuts are off.
  const bool measuresTexts_;
};

// Where rows come by their number, heights matter only on paper that has an end.
bool HeightsMatter(const TpqTemplate& style) {
  return style.Print.AutoCalLineCount || style.Print.RemoveEmptyLines() ||
         style.DetailLines().empty() || !style.IsContinuous();
}

HeightRules HeightRulesOf(const TpqTemplate& style) {
  const pqModel::PageSettings& page = style.Page;
  const int64_t available = int64_t{page.PageHeight} - page.TopMarginPx - page.BottomMarginPx;
  return {static_cast<int>(std::clamp<int64_t>(available, 0, INT_MAX)), style.Print.NewTable};
}

// Vouchers and the groups of a split bill are bills of their own; the master records of a plain
// bill share one end.
bool EndsEachBill(const TpqTemplate& style, std::span<const Bill> bills) {
  return style.IsFenDanOnly() || std::ranges::any_of(bills, &Bill::isVoucher);
}

RowCountRules RowCountRulesOf(const TpqTemplate& style, std::span<const Bill> bills,
                              std::optional<Trial>& trial) {
  const pqModel::PrintOptions& options = style.Print;
  const bool isOnePage = options.OnePage && !style.IsFenDanOnly();
  // No dialog allows more, and a damaged style must not ask for millions of blank lines.
  constexpr int kMostBlankLines = 9999;
  return {.rowsPerTable = isOnePage ? INT_MAX : options.FixLineCount,
          .tablesPerPage = style.IsContinuous() ? 1 : options.TablePerPage,
          .repeatsHeader = options.NewTable,
          .fillsLastTable = options.FixRow && !isOnePage && options.FixLineCount <= kMostBlankLines,
          .backCoverLineCount = style.BackCoverLineCount(),
          .endsEachBill = EndsEachBill(style, bills),
          .availableHeight = style.IsContinuous() ? INT_MAX : HeightRulesOf(style).availableHeight,
          .blankLineHeight = trial ? trial->MeasureBlankLine() : 0};
}

}  // namespace

PagePlan PlanPages(const TpqTemplate& style, ReportData& data, std::span<const Bill> bills,
                   TpqContent& scratch, SharedTotals& totals) {
  std::optional<Trial> trial;
  if (HeightsMatter(style)) trial.emplace(style, data, scratch, totals);
  std::vector<BillSize> sizes;
  for (const Bill& bill : bills)
    sizes.push_back(trial ? trial->Measure(bill) : BillSize{bill.rows});
  return style.Print.AutoCalLineCount ? PlanByHeight(sizes, HeightRulesOf(style))
                                      : PlanByRowCount(sizes, RowCountRulesOf(style, bills, trial));
}

}  // namespace pq::pqEngine
