#pragma once

#include <vector>

#include "output/printOptions.h"

namespace pq::pqOutput {

// The numbers of the pages that `pages` ("1,3,5-12", "3-") and `subset` choose out of 1 to
// `pageCount`, ascending and each once. A text without any number chooses all. Throws EConvertError
// for an item that is no number or range.
std::vector<int> SelectPages(const Text& pages, PageSubset subset, int pageCount);
// What the user is told where they choose no page of a bill of `pageCount` pages.
Text NoPageChosen(int pageCount);

}  // namespace pq::pqOutput
