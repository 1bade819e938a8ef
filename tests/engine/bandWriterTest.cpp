#include "engine/data/bills.h"
#include "engine/data/reportData.h"
#include "engine/pages/bandWriter.h"
#include "engine/testReport.h"
#include "support/shortcuts.h"

namespace pq::test {
namespace {

using pqModel::TpqTemplate;

// Texts that wrap to one, two or many lines in a cell of kStyleCellWidth, or that are empty, and
// texts on either side of just filling a line.
table::Table RowsOfAllHeights() {
  std::vector<std::string> texts = {"",
                                    "a",
                                    "一二三",
                                    "一二三四五六七八九十一二三四五六七八九十",
                                    "line\r\n",
                                    "a\r\nb\r\nc",
                                    std::string(200, 'w'),
                                    "  ",
                                    "一 二 三 四 五 六 七 八 九 十 一 二 三 四 五"};
  for (size_t length = 10; length < 30; ++length) texts.push_back(std::string(length, 'x'));
  TableRows rows;
  for (size_t row = 0; row < 3 * texts.size(); ++row) {
    if (row % 4 == 3) rows.push_back({});
    rows.push_back({texts[row % texts.size()], texts[(row * 5 + 1) % texts.size()],
                    row % 4 == 0 ? "" : std::to_string(row * 1000.25)});
  }
  return MakeTable({"品名", "规格", {"金额", table::FieldType::kFloat}}, rows);
}

// Measuring the rows for the plan must find the heights that laying them out on the page gives.
TEST(BandWriter, MeasuresRowsAsTallAsTheyAreLaidOut) {
  const struct {
    const char* style;
    StyleEdit edit;
  } cases[] = {
      {"as drawn", {}},
      {"empty lines removed", [](TpqTemplate& style) { style.Print.SetRemoveEmptyLines(true); }},
      {"no wrapping anywhere", [](TpqTemplate& style) { style.Print.WordWrap = false; }},
      {"a tall line, a cell too narrow for text, an underlined face",
       [](TpqTemplate& style) {
         style.GetLine(1).SetHeight(40);
         style.GetCellAt(2, 0).SetWidth(pqModel::kMinCellWidth);
         style.GetCellAt(2, 1).SetFont("隶书"_t, 14, pqModel::kUnderline);
         style.GetCellAt(1, 1).SetTopPadding(6);
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.style);
    TpqTemplate style;
    AddLines(style,
             {{"@单据编号"}, {"#品名", "#规格"}, {"#规格", "#品名", "总计", "^金额"}, {"!金额"}});
    style.GetCellAt(1, 1).SetWordWrap(false);
    if (each.edit) each.edit(style);
    style.SplitBands();
    pqEngine::ReportData data;
    data.SetMasterData(Packet(NumberedBills(1)));
    data.SetDetailData(Packet(RowsOfAllHeights()));
    data.OpenData(style);
    pqModel::TpqContent page;
    page.Page = style.Page;
    page.Print = style.Print;

    const std::vector<pqEngine::Bill> bills = pqEngine::ListBills(data, style);
    ASSERT_EQ(bills.size(), 1u);
    pqEngine::SharedTotals totals;
    pqEngine::BandWriter writer(style, data, page, totals);
    ASSERT_TRUE(writer.MeasuresBodyLines());
    writer.BeginBill(bills[0]);
    for (int row = bills[0].rows.first; row < bills[0].rows.end; ++row) {
      SCOPED_TRACE(row);
      const pqEngine::Position position{.rowsSoFar = {bills[0].rows.first, row + 1},
                                        .row = row,
                                        .rowsOnPage = bills[0].rows.Count(),
                                        .showsGrandTotals = row % 2 == 0};
      const pqEngine::RowSize measured = writer.MeasureBodyLines(position);
      EXPECT_EQ(writer.EmitBodyLines(position), measured.isCounted);
      page.Layout();
      pqModel::TpqLineList lines;
      for (const auto& line : page.Lines()) lines.push_back(line.get());
      EXPECT_EQ(pqEngine::HeightOf(lines), measured.height);
      writer.ClearLines();
    }
  }
}

// The plan takes as many rows on each page with the shortcuts off, when every text is measured.
TEST(BandWriter, PlansTheSameRowsWithTheShortcutsOff) {
  const StyleEdit cases[] = {
      {},
      [](TpqTemplate& style) { style.Print.SetRemoveEmptyLines(true); },
      [](TpqTemplate& style) { style.Print.WordWrap = false; },
      [](TpqTemplate& style) { style.GetCellAt(1, 0).SetFont("隶书"_t, 14, pqModel::kUnderline); },
  };
  for (size_t each = 0; each < std::size(cases); ++each) {
    SCOPED_TRACE(each);
    TestReport report({{"@单据编号"}, {"#品名", "#规格", "#金额"}, {"总计", "^金额"}},
                      RowsOfAllHeights(), [&](TpqTemplate& style) {
                        FitRowsToPage(style, 12);
                        if (cases[each]) cases[each](style);
                      });
    const auto [quick, general] = RunBothWays([&] {
      report.ResetState();
      return report.Pages();
    });
    EXPECT_GT(quick.size(), 3u);
    EXPECT_EQ(quick, general);
  }
}

}  // namespace
}  // namespace pq::test
