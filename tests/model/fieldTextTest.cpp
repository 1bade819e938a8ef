/*
 * Checks that ParseFieldText and BuildFieldText are inverses for each kind of prefix, and that
 * texts which only resemble a reference give an empty one. SystemFieldIndex is checked for whole
 * names.
 */
#include "model/fieldText.h"

#include <gtest/gtest.h>

namespace pq::pqModel {
namespace {

using enum ValueType;

TEST(FieldText, ParsesAndBuildsEveryPrefix) {
  const auto detail = [](ValueType type, int digit = kNoDigit) {
    return FieldReference{.valueType = type, .digitIndex = digit, .name = "金额"_t};
  };
  const std::pair<const char*, FieldReference> cases[] = {
      {"@单据编号", {.kind = FieldKind::kMaster, .name = "单据编号"_t}},
      {"`页码", {.kind = FieldKind::kSystem, .name = "页码"_t}},
      {"#金额", detail(kRowValue)},
      {"/#金额0", detail(kRowValue, 0)},
      {"!金额", detail(kPageTotal)},
      {"/!金额1", detail(kPageTotal, 1)},
      {"!!金额", detail(kPageTotalCapitals)},
      {"\\!金额9", detail(kPageTotalCapitals, 9)},
      {"^金额", detail(kGrandTotal)},
      {"/^金额2", detail(kGrandTotal, 2)},
      {"~金额", detail(kGrandTotalCapitals)},
      {"\\~金额C", detail(kGrandTotalCapitals, 12)},
      {"*金额", detail(kRunningTotal)},
      {"/*金额3", detail(kRunningTotal, 3)},
      {"**金额", detail(kRunningTotalCapitals)},
      {"\\*金额A", detail(kRunningTotalCapitals, 10)},
      {"|金额", detail(kGroupTotal)},
      {"/|金额B", detail(kGroupTotal, 11)},
      {"!!", {.valueType = kPageTotal, .name = "!"_t}},
  };
  for (const auto& [text, reference] : cases) {
    EXPECT_EQ(ParseFieldText(Text::FromUtf8(text)), reference) << text;
    EXPECT_EQ(BuildFieldText(reference).ToUtf8(), text);
  }
}

TEST(FieldText, OtherTextsAreNoReferences) {
  // A prefix without a name, a slash without a mark and a row value in capitals all fail as a
  // whole.
  for (const char* text : {"", "#", "@", "合计", "/件", "\\#金额1", "/#"}) {
    EXPECT_EQ(ParseFieldText(Text::FromUtf8(text)), FieldReference()) << text;
  }
  // An "x" is no digit, so the reference gets none.
  EXPECT_EQ(ParseFieldText("/#金额x"_t).digitIndex, kNoDigit);
}

TEST(FieldText, KnowsTheSystemVariables) {
  EXPECT_EQ(SystemFieldIndex("页码"_t), SystemField::kPageNumber);
  EXPECT_EQ(SystemFieldIndex("总页"_t), SystemField::kTotalPages);
  EXPECT_EQ(SystemFieldIndex("总行数"_t), SystemField::kTotalRows);
  // The beginning shared by two names matches neither.
  EXPECT_EQ(SystemFieldIndex("总"_t), SystemField::kUnknown);
}

}  // namespace
}  // namespace pq::pqModel
