/*
 * Works out each row's texts and amounts from its number alone, by remainders and without stored
 * state, so that the programs which draw and load the ledger get the same rows.
 */
#include "bench/ledger.h"

#include <fmt/format.h>

namespace pq::ledger {
namespace {

constexpr std::string_view kGoods[] = {"六角螺栓",         "不锈钢垫片",      "深沟球轴承",
                                       "镀锌无缝钢管",     "铜芯绝缘电线",    "三相异步电动机",
                                       "耐高温硅胶密封圈", "工业级液压润滑油"};
constexpr const char* kUnits[] = {"件", "箱", "个"};

int Quantity(int row) { return row % 50 + 1; }

// From 100 to 9099 cents. Row 1 costs 137 cents, and its quantity of 2 makes the amount 274, shown
// as 2.74.
int64_t PriceInCents(int row) { return int64_t{37} * row % 9000 + 100; }

}  // namespace

std::array<std::string, kColumns.size()> RowTexts(int row) {
  return {std::to_string(row),
          fmt::format("SP{:06}", row),
          fmt::format("{}{}", kGoods[row % 8], row % 97),
          kUnits[row % 3],
          std::to_string(Quantity(row)),
          MoneyText(PriceInCents(row)),
          MoneyText(AmountInCents(row)),
          row % 10 == 0 ? "加急" : ""};
}

int64_t AmountInCents(int row) { return Quantity(row) * PriceInCents(row); }

std::string MoneyText(int64_t cents) { return fmt::format("{}.{:02}", cents / 100, cents % 100); }

}  // namespace pq::ledger
