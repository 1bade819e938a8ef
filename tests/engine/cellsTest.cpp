/*
 * Renders small reports and compares the text of their pages, in which "|" parts the cells and " /
 * " the lines. The single-cell cases go through ExpectShown to Shown, which puts the cell into a
 * fixed report and returns its text or the error message. Other tests lay out several rows or
 * pages to see how totals follow their place. The last group computes sums and number formats
 * twice, with the shortcuts on and off, and requires equal results. Whether JSON data have been
 * loaded is a state of the whole process, so the order of checks around NoteJsonData matters.
 */
#include "engine/cells/valueFormat.h"

#include <random>

#include "engine/cells/totals.h"
#include "engine/testReport.h"
#include "foundation/vlUtils.h"
#include "support/failure.h"
#include "support/shortcuts.h"

namespace pq::test {
namespace {

using pqModel::TpqTemplate;
using table::FieldType;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

struct CellCase {
  const char* text;
  const char* shown;
  int format = pqModel::kNoNumberFormat;
  const char* expression = "";
  bool accountTotal = false;
};

// What the cell shows, or how it fails, in a detail line behind the cell "#数量" with "*10".
std::string Shown(const CellCase& cell) {
  // The field 同名 is in both the detail (2) and the master data (7), so a case can tell which one
  // an expression reads. 重量 is a text with a comma and a unit, which a total must still read as
  // 1200.5.
  const table::Table detail =
      MakeTable({"品名",
                 "规格",
                 {"数量", FieldType::kInteger},
                 {"金额", FieldType::kFloat},
                 {"日期", FieldType::kDateTime},
                 {"已付", FieldType::kBoolean},
                 "重量",
                 "同名"},
                {{"ABC", "M8", "5", "1234.5", "2024-03-05 13:30:00", "True", "1,200.5公斤", "2"}});
  TestReport report({{"#数量", cell.text}}, detail, [&](TpqTemplate& style) {
    style.GetCellAt(0, 0).SetExpression("*10"_t);
    style.GetCellAt(0, 1).SetNumberFormat(cell.format);
    style.GetCellAt(0, 1).SetExpression(Text::FromUtf8(cell.expression));
    style.GetCellAt(0, 1).SetAccountTotal(cell.accountTotal);
  });
  report.SetMasterData(Packet(MakeTable({"单据编号", "税率", "同名"}, {{"B1", "0.13", "7"}})));
  std::string shown;
  const std::string failure = FailureOf([&] { shown = report.Pages().at(0); });
  // An exception leaves the page text empty, and then the message is returned. A rendered page
  // starts with the first cell's number, so it is not empty even when the tested cell is. Cutting
  // after the first "|" drops that first cell.
  return shown.empty() ? failure : shown.substr(shown.find('|') + 1);
}

void ExpectShown(std::initializer_list<CellCase> cases) {
  for (const CellCase& cell : cases) {
    EXPECT_EQ(Shown(cell), cell.shown) << cell.text << " " << cell.format << " " << cell.expression;
  }
}

// The fixed seed makes the same values on every run, so a failing one can be reproduced.
struct RandomDecimals {
  uint64_t seed;
  int count;
  uint64_t below;     // Of the digits, read as one whole number.
  uint64_t decimals;  // Fewer than this many after the point.
};

// Decimals of random digits and either sign, each with at least one digit before its point.
void AddRandomDecimals(std::vector<std::string>& values, const RandomDecimals& kind) {
  std::mt19937_64 random(kind.seed);
  for (int i = 0; i < kind.count; ++i) {
    std::string digits = std::to_string(random() % kind.below);
    // The point goes in counted from the right: "12345" with 2 decimals becomes "123.45". The
    // limit of size minus one keeps a digit in front, so "12" with 5 drawn becomes "1.2", and a
    // single digit such as "7" becomes "7.".
    digits.insert(digits.size() - std::min<size_t>(random() % kind.decimals, digits.size() - 1),
                  ".");
    values.push_back((random() % 2 == 0 ? "-" : "") + digits);
  }
}

TEST(Cells, ShowFieldsAndTheirDigits) {
  // A number after the field picks one digit of 1234.5 from the right, skipping the point: 1 gives
  // 5, 3 gives 3, 5 gives 1, and 6, just past the first digit, gives the currency sign. Parts
  // joined by "+" go on lines of their own, and 规格 without a prefix leaves its line empty. A
  // missing field shows nothing, but its total shows zero.
  ExpectShown({{"@单据编号", "B1"},
               {"#无此字段", ""},
               {"#已付", "√"},
               {"#QVK", "1"},
               {"#品名+@单据编号+规格+#规格", "ABC\r\nB1\r\n\r\nM8"},
               {"/件", "/件"},
               {"/#金额1", "5"},
               {"/#金额6", "￥"},
               {"/#品名1", "ABC"},
               {"/^金额5", "1"},
               {"\\~金额3", "叁"},
               {"!!金额", "壹仟贰佰叁拾肆元伍角整"},
               {"^重量", "1200.5"},
               {"^无此字段", "0.0"},
               {"^已付", "普通打印-总计出错，对于求总计值 [已付] 字段的值是不支持的数据类型。"}});
}

TEST(Cells, ApplyNumberFormats) {
  // Rounding comes before the change to capitals: 1234.5 without decimals is written as 1235. An
  // account total groups the thousands and has two decimals if no format is set. Texts that are no
  // number, and dates with a month 13, stay as they are.
  ExpectShown({{"3.14159", "3.14", 2},
               {"2.675", "2.68", 2},
               {"#金额", "1235", 0},
               {"#金额", "1,234.500", 3, "", true},
               {"#金额", "1,234.50", pqModel::kNoNumberFormat, "", true},
               {"#品名", "ABC", 2},
               {"12.5", "壹拾贰点伍", pqModel::kNumberInCapitals},
               {"12.3", "壹拾贰元叁角整", pqModel::kMoneyInCapitals},
               {"#日期", "2024年3月5日 13:30:00", pqModel::kChineseDate},
               {"2024-03-05", "2024年3月5日", pqModel::kChineseDate},
               {"2024-13-05", "2024-13-05", pqModel::kChineseDate},
               {"~金额", "壹仟贰佰叁拾伍元整", 0}});
}

TEST(Cells, ApplyExpressions) {
  constexpr int kNone = pqModel::kNoNumberFormat;
  // Prev(1) reads the first cell after its own "*10", so it is 50, and "1,000" plus that is 1050.
  // "1E3" counts as 1000 there, while "+5" adds nothing. 金额*税率 is 1234.5 × 0.13 = 160.485, shown
  // as 160.49, with one factor from the detail and one from the master data. 同名 gives 2, so the
  // detail goes first. Prev(2) from cell 1 would be cell -1 and is refused.
  ExpectShown({{"#数量", "10.00", kNone, "*2"},
               {"#品名", "ABC", kNone, "*2"},
               {"2000000000", "4000000000", 0, "*2"},
               {"#数量", "5件", 2, "+'件'"},
               {"", "160.49", 2, " =金额*税率"},
               {"", "2", 0, "=同名"},
               {"1,000", "1050", 0, "=self+Prev(1)"},
               {"1E3", "1050", 0, "=Cell(1)+Prev(1)"},
               {"+5", "50", 0, "=Cell(1)+Prev(1)"},
               {"", "5-ABC", 0, "=Cell(0)+'-'+品名"},
               {"", "单元格索引 -1 超出范围 [0, 1]", 0, "=Prev(2)"},
               {"", "传入的参数个数 0 不对，应该是 1 才对", 0, "=Next"},
               {"", "字段名“金额”后面不能跟参数", 0, "=金额(1)"},
               {"", "不能使用不存在的字段“无”", 0, "=无"}});
}

// In a child of its own, because the mark stays for the rest of the process and would change what
// the other tests of the same process show.
TEST(Cells, ZeroIsBareOnceJsonDataHaveBeenLoaded) {
  ExpectShown({{"0", "0.00", 2}});
  // A failed check inside the child does not change its exit status by itself, so HasFailure is
  // turned into the exit code that the parent tests. Only zero loses its decimals: 5 still shows
  // as 5.00.
  EXPECT_EXIT(
      {
        pqEngine::NoteJsonData();
        ExpectShown({{"0", "0", 2}, {"^无此字段", "0"}, {"#数量", "5.00", 2}});
        std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
      },
      testing::ExitedWithCode(EXIT_SUCCESS), "");
  EXPECT_FALSE(pqEngine::IsJsonData());
}

TEST(Cells, ShowSystemVariables) {
  ExpectShown({{"`页码", "第1页"},
               {"`总页", "共1页"},
               {"`凭证分号", "B1"},
               {"`总行数", "1.0", 1},
               {"`分单字段", ""},
               {"`其他", ""}});
  const std::string date = "[0-9]{4}-[0-9]{2}-[0-9]{2}";
  const std::string time = "[0-9]{2}:[0-9]{2}:[0-9]{2}";
  TestReport report({{"`日期", "`时间", "`时间日期", "`日期时间"}, {"`年", "`月", "`日"}},
                    NumberedRows(0));
  const std::string page = report.Pages().at(0);
  // The clock is not fixed, so only the shape is tested. The "." between the parts stands for the
  // "|" between cells, which in a pattern would mean a choice.
  EXPECT_THAT(page, MatchesRegex(date + "." + time + "." + time + " " + date + "." + date + ".*"));
  // Year, month and day in cells of their own must make up the date in the first cell, so month
  // and day need their leading zeros.
  EXPECT_EQ(Text::FromUtf8(page).Right(10).Replaced("|"_t, "-"_t).ToUtf8(), page.substr(0, 10));
}

TEST(Cells, TotalsFollowTheirPlaceOnThePage) {
  // The amounts are 1 to 4, two rows to a page. On page 2 the header carries 3 forward, the rows
  // show page totals 3 and 7 and running totals 6 and 10, and the footer gives 7, then 10 in
  // capitals, then the grand total 10. The first cell reads the running total through Next(2)
  // before its own row is added: 3.00, then 6.00.
  TestReport report(
      {{"承前", "*金额"}, {"#品名", "!金额", "*金额", ""}, {"!金额", "**金额", "|金额"}},
      NumberedRows(4), [](TpqTemplate& style) {
        style.Print.FixLineCount = 2;
        style.GetCellAt(1, 0).SetExpression("=Next(2)"_t);
      });
  EXPECT_THAT(report.Pages(), ElementsAre("承前|0.0 / 0.00|1|1| / 1.00|3|3| / 3|叁元整|10",
                                          "承前|3 / 3.00|3|6| / 6.00|7|10| / 7|壹拾元整|10"));
}

TEST(Cells, ExpressionsReadAGrandTotalBeforeItsPage) {
  // The grand total cell stays blank until the last page, yet the expression beside it must
  // already read 10 on the first page and show 20.00.
  TestReport report({{"#品名"}, {"!金额", "^金额", ""}}, NumberedRows(4), [](TpqTemplate& style) {
    style.Print.FixLineCount = 2;
    style.GetCellAt(1, 2).SetExpression("=Prev(1)*2"_t);
  });
  EXPECT_THAT(report.Pages(), ElementsAre("r1 / r2 / 3||20.00", "r3 / r4 / 7|10|20.00"));
}

TEST(Cells, GrandTotalsOfOneFieldKeepTheirOwnFormatsWhenPagesAreNotCounted) {
  // Both cells total 1 + 2 = 3, but one adds a money sign and the other halves it, so a finished
  // text of one cell cannot serve the other.
  TestReport report({{"#品名"}, {"^金额", "^金额"}}, NumberedRows(2), [](TpqTemplate& style) {
    style.GetCellAt(1, 0).SetMoneyFlag("￥"_t);
    style.GetCellAt(1, 1).SetExpression("*0.5"_t);
    FitRowsToPage(style, 2);
  });
  EXPECT_THAT(report.Pages(), ElementsAre("r1 / |", "r2 / ￥3|1.50"));
}

TEST(Cells, LineBreaksBecomeBlanksWithoutWordWrap) {
  TestReport report({{"#品名"}}, MakeTable({"品名"}, {{"a\r\nb"}}),
                    [](TpqTemplate& style) { style.Print.WordWrap = false; });
  EXPECT_THAT(report.Pages(), ElementsAre("a b"));
}

TEST(Cells, TotalsDoNotDrift) {
  table::Table ledger = MakeTable({{"金额", FieldType::kFloat}});
  for (int i = 1; i <= 30000; ++i) {
    ledger.Set(ledger.AppendRow(), 0, (i % 50 + 1) * ((37 * i % 9000 + 100) / 100.0));
  }
  const CellTexts totalAlone = {{"^金额"}};
  EXPECT_THAT(TestReport(totalAlone, ledger).Pages(), ElementsAre("35106840"));

  // Plain addition of doubles would leave about 5.6E-17 for the first case below and 0.009765625
  // for the second. The third has exponents too far apart for a common decimal scale and must
  // still add up.
  const auto total = [&](const TableRows& rows) {
    return TestReport(totalAlone, MakeTable({{"金额", FieldType::kFloat}}, rows)).Pages().at(0);
  };
  EXPECT_EQ(total({{"0.1"}, {"0.2"}, {"-0.3"}}), "0.0");
  EXPECT_EQ(total({{"9000000000000.01"}, {"-9000000000000"}}), "0.01");
  EXPECT_EQ(total({{"1E300"}, {"1E300"}, {"1E-300"}}), "2E300");
}

// Every sum of a run of rows, to the bit, where texts that are plain decimals are summed from their
// digits: those that are read the same, and those whose digits are too many for that.
TEST(Cells, TotalsOfTextsAreTheSameWithTheShortcutsOff) {
  std::vector<std::string> values = {"0.1",
                                     "0.2",
                                     "-0.3",
                                     "12.50",
                                     "-0",
                                     "0",
                                     "0.000",
                                     "",
                                     "007",
                                     " 5",
                                     "5.",
                                     ".5",
                                     "5公斤",
                                     "1,200.5",
                                     "1E3",
                                     "-",
                                     "999999999999999",
                                     "1000000000000000",
                                     "123456789012.345",
                                     "100000000000000.5",
                                     "0.000000000000001",
                                     "0.0000000000000001",
                                     "1.0000000000000001",
                                     "1.000000000000000000",
                                     "-99999.99"};
  AddRandomDecimals(values,
                    {.seed = 7, .count = 300, .below = 10'000'000'000'000'000, .decimals = 17});
  TableRows rows;
  for (const std::string& value : values) rows.push_back({value});
  pqClientDB::TpqClientDataSet detail;
  detail.SetData(MakeTable({"金额"}, rows));
  const int count = static_cast<int>(rows.size());
  const auto [quick, general] = RunBothWays([&] {
    // Totals is built anew in each run, so the second run cannot reuse sums kept by the first.
    pqEngine::Totals totals(detail, 0);
    std::vector<double> sums;
    for (int first = 0; first < count; first += 7) {
      // The steps take a sample of runs: from rows 0, 7, 14 and so on, with lengths 1, 14, 27 and
      // up.
      for (int end = first + 1; end <= count; end += 13)
        sums.push_back(totals.Sum(0, {first, end}).number);
    }
    return sums;
  });
  EXPECT_EQ(quick, general);
}

// The same of numbers held as floats, whose digits come from their units where they have few
// decimals.
TEST(Cells, TotalsOfFloatsAreTheSameWithTheShortcutsOff) {
  table::Table ledger = MakeTable({{"金额", FieldType::kFloat}});
  std::mt19937_64 random(5);
  for (const double value : {0.1, -0.3, 1e-7, 0.000001, 999999999999999.0, 123456.789, -0.0}) {
    ledger.Set(ledger.AppendRow(), 0, value);
  }
  for (int i = 0; i < 600; ++i) {
    // The cast to a signed type comes before the subtraction, because a draw below 1,000,000,000
    // would wrap around in unsigned arithmetic.
    const double units =
        static_cast<double>(static_cast<int64_t>(random() % 2'000'000'000) - 1'000'000'000);
    // Every third value is a whole number divided by a power of ten, such as 123456789 / 100 =
    // 1234567.89, with at most eight decimals. The others are products, which often carry binary
    // rounding errors far behind the point.
    const double value =
        i % 3 == 0 ? units / std::pow(10, random() % 9) : (random() % 50 + 1) * (units / 1e6) * 0.9;
    ledger.Set(ledger.AppendRow(), 0, value);
  }
  pqClientDB::TpqClientDataSet detail;
  detail.SetData(std::move(ledger));
  // The count comes from the dataset because the ledger has been moved into it.
  const int count = detail.RecordCount();
  const auto [quick, general] = RunBothWays([&] {
    pqEngine::Totals totals(detail, 0);
    std::vector<double> sums;
    for (int first = 0; first < count; first += 11) {
      for (int end = first + 1; end <= count; end += 17) {
        sums.push_back(totals.Sum(0, {first, end}).number);
      }
    }
    return sums;
  });
  EXPECT_EQ(quick, general);
}

TEST(Cells, IntegerTotalsAreExactIn64BitsAndRefusedBeyond) {
  // A double could not hold the first total exactly. In the third case the sum passes the upper
  // limit after two rows, but the -2 brings it back, so only the final total may be judged.
  const std::pair<TableRows, std::string> cases[] = {
      {{{"1234567890123456789"}, {"1"}}, "1234567890123456790"},
      {{{"-9223372036854775808"}}, "-9223372036854775808"},
      {{{"9223372036854775807"}, {"1"}, {"-2"}}, "9223372036854775806"},
      {{{"9223372036854775807"}, {"1"}},
       "普通打印-总计出错，[数量] 字段的总计值超出了 64 位整数的范围。"},
  };
  for (const auto& [rows, shown] : cases) {
    TestReport report({{"^数量"}}, MakeTable({{"数量", FieldType::kLargeint}}, rows));
    std::string page;
    const std::string failure = FailureOf([&] { page = report.Pages().at(0); });
    EXPECT_EQ(page.empty() ? failure : page, shown);
  }
}

// Each value in every number format, with the shortcuts on and off.
void ExpectFormatsBothWays(const std::vector<std::string>& values) {
  pqModel::TpqCell cell;
  for (const int format : {pqModel::kNoNumberFormat, 0, 1, 2, 4, 8, pqModel::kMoneyInCapitals,
                           pqModel::kNumberInCapitals}) {
    for (const bool accountTotal : {false, true}) {
      cell.SetNumberFormat(format);
      cell.SetAccountTotal(accountTotal);
      for (const std::string& value : values) {
        const auto [quick, general] = RunBothWays(
            [&] { return pqEngine::FormatNumberIn(Text::FromUtf8(value), cell).ToUtf8(); });
        // The first difference ends this helper, but the caller still goes on to its next pass.
        ASSERT_EQ(quick, general) << value << " " << format << " " << accountTotal;
      }
    }
  }
}

// A value formatted from its digits shows as the same value read as a number and formatted.
TEST(Cells, NumberFormatsShowTheSameWithTheShortcutsOff) {
  // Some of these need a carry, as 99.995 does to become 100.00 with two decimals. Others have
  // fifteen digits or sixteen, or are not plain decimals at all.
  std::vector<std::string> values = {"1234.5",
                                     "-0.25",
                                     "0",
                                     "0.00",
                                     "-0",
                                     "007",
                                     "1.235",
                                     "0.0012",
                                     "99.995",
                                     "1e5",
                                     " 5",
                                     "+5",
                                     "5.",
                                     ".5",
                                     "-",
                                     "",
                                     "1,234.5",
                                     "abc",
                                     "12公斤",
                                     "123456789012345",
                                     "1234567890123456",
                                     "-99999999999999.9",
                                     "100000000000000.5",
                                     "0.1",
                                     "-1234.56789",
                                     "12345678.125"};
  AddRandomDecimals(values,
                    {.seed = 5, .count = 500, .below = 100'000'000'000'000'000, .decimals = 9});
  // Zero shows bare once JSON data have been loaded.
  for (const bool jsonData : {false, true}) {
    // The pass without the mark has to come first, since nothing here takes the mark back.
    if (jsonData) pqEngine::NoteJsonData();
    ExpectFormatsBothWays(values);
  }
}

}  // namespace
}  // namespace pq::test
