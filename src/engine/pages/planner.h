#pragma once

#include "engine/cells/totals.h"
#include "engine/data/bills.h"
#include "engine/pages/pagePlan.h"
#include "model/content.h"
#include "model/template.h"

namespace pq::pqEngine {

// The pages that `bills` take in `style`, which has been split into its bands. Where that depends
// on their texts, each line is built on trial in `scratch`, which has the style's settings and is
// left without lines. The sums of the trial stay in `totals`.
PagePlan PlanPages(const pqModel::TpqTemplate& style, ReportData& data, std::span<const Bill> bills,
                   pqModel::TpqContent& scratch, SharedTotals& totals);

}  // namespace pq::pqEngine
