/*
 * Parses the list into ranges and tests each page number from 1 upwards against them, so ranges
 * may overlap or stand in any order.
 */
#include "output/pageSelection.h"

#include "platform/text/numbers.h"

namespace pq::pqOutput {
namespace {

struct PageRange {
  int first;
  int last;
};

std::vector<PageRange> ParsePageRange(const Text& pages, int pageCount) {
  Text list = pages.Replaced(" "_t, {});
  // With 12 pages, "3-" becomes "3-12". The spaces are gone by now, so "3- " works too.
  if (list.EndsWith("-"_t)) list += IntText(pageCount);

  std::vector<PageRange> ranges;
  for (const Text& item : list.Split(',')) {
    if (item.IsEmpty()) continue;
    // Both give the whole of an item without a hyphen.
    ranges.push_back({ToInt(item.Before('-')), ToInt(item.After('-'))});
  }
  // Reached by an empty text and by one of commas alone.
  if (ranges.empty()) ranges.push_back({1, pageCount});
  return ranges;
}

bool IsInSubset(int pageNo, PageSubset subset) {
  // kAll equals neither value, so it lets every page through; page 4 fails only for kOdd.
  return subset != (pageNo % 2 == 0 ? PageSubset::kOdd : PageSubset::kEven);
}

}  // namespace

std::vector<int> SelectPages(const Text& pages, PageSubset subset, int pageCount) {
  const std::vector<PageRange> ranges = ParsePageRange(pages, pageCount);
  std::vector<int> selected;
  for (int pageNo = 1; pageNo <= pageCount; ++pageNo) {
    // A range that runs backwards, such as 5-3, matches no page.
    const bool isListed = std::ranges::any_of(
        ranges, [&](PageRange range) { return range.first <= pageNo && pageNo <= range.last; });
    if (isListed && IsInSubset(pageNo, subset)) selected.push_back(pageNo);
  }
  return selected;
}

Text NoPageChosen(int pageCount) {
  return Format("所选的页码中没有这张单据的页（共 %d 页）"_t, pageCount);
}

}  // namespace pq::pqOutput
