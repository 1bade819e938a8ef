#include <fmt/format.h>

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

// The first bills of `detail` under `style`, which this splits into its bands, and a writer of
// their lines onto a page with the style's settings.
struct BillWriting {
  BillWriting(TpqTemplate& style, const table::Table& detail) {
    style.SplitBands();
    data.SetMasterData(Packet(NumberedBills(1)));
    data.SetDetailData(Packet(detail));
    data.OpenData(style);
    page.Page = style.Page;
    page.Print = style.Print;
    bills = pqEngine::ListBills(data, style);
    writer.emplace(style, data, page, totals);
  }

  pqEngine::ReportData data;
  pqModel::TpqContent page;
  pqEngine::SharedTotals totals;
  std::vector<pqEngine::Bill> bills;
  std::optional<pqEngine::BandWriter> writer;
};

// The height of the page's lines once laid out.
int LaidOutHeight(pqModel::TpqContent& page) {
  page.Layout();
  pqModel::TpqLineList lines;
  for (const auto& line : page.Lines()) lines.push_back(line.get());
  return pqEngine::HeightOf(lines);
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
    BillWriting writing(style, RowsOfAllHeights());
    const std::vector<pqEngine::Bill>& bills = writing.bills;
    ASSERT_EQ(bills.size(), 1u);
    pqEngine::BandWriter& writer = *writing.writer;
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
      EXPECT_EQ(LaidOutHeight(writing.page), measured.height);
      writer.ClearLines();
    }
  }
}

// Every cell of the page with its text, its measured height and its rectangles once laid out.
std::vector<std::string> DescribeCells(pqModel::TpqContent& page) {
  page.Layout();
  std::vector<std::string> cells;
  for (const auto& line : page.Lines()) {
    for (const auto& cell : line->Cells()) {
      const Rect& box = cell->CellRect();
      const Rect& text = cell->TextRect();
      cells.push_back(fmt::format("{} {} {},{},{},{} {},{},{},{}", cell->GetText().ToUtf8(),
                                  cell->TextHeight(), box.left, box.top, box.right, box.bottom,
                                  text.left, text.top, text.right, text.bottom));
    }
  }
  return cells;
}

// A page's lines are the same where heights of one line are known without measuring the texts,
// which are then all measured: in the header, the rows and the footer, merged or not.
TEST(BandWriter, BuildsTheSameLinesWithTheShortcutsOff) {
  const StyleEdit cases[] = {
      {},
      [](TpqTemplate& style) { style.Print.SetRemoveEmptyLines(true); },
      [](TpqTemplate& style) { style.Print.WordWrap = false; },
      [](TpqTemplate& style) {
        style.GetLine(2).SetHeight(40);
        style.GetCellAt(2, 0).SetWidth(pqModel::kMinCellWidth);
        style.GetCellAt(2, 1).SetFont("隶书"_t, 14, pqModel::kUnderline);
        style.GetCellAt(3, 1).SetMoneyFlag("￥"_t);
        style.MergeCellRange(0, 1, 1, 1);
      },
  };
  for (size_t each = 0; each < std::size(cases); ++each) {
    SCOPED_TRACE(each);
    const auto [quick, general] = RunBothWays([&] {
      TpqTemplate style;
      AddLines(style, {{"@单据编号", "甲"}, {"乙", "丙"}, {"#品名", "#规格"}, {"总计", "^金额"}});
      style.GetCellAt(2, 1).SetWordWrap(false);
      if (cases[each]) cases[each](style);
      BillWriting writing(style, RowsOfAllHeights());
      const pqEngine::Bill bill = writing.bills.at(0);
      pqEngine::BandWriter& writer = *writing.writer;
      writer.BeginBill(bill);
      writer.EmitMasterLines({.rowsSoFar = {bill.rows.first, bill.rows.first}});
      for (int row = bill.rows.first; row < bill.rows.end; ++row) {
        writer.EmitBodyLines({.rowsSoFar = {bill.rows.first, row + 1}, .row = row});
      }
      writer.EmitFooterLines({.rowsSoFar = bill.rows});
      return DescribeCells(writing.page);
    });
    EXPECT_GT(quick.size(), 60u);
    EXPECT_EQ(quick, general);
  }
}

struct FittingRows {
  std::optional<pqEngine::RowSize> forecast;
  std::vector<int> laidOut;  // The height of each row on the page.
};

// Of a bill whose rows are `columns`: 品名 and 规格 as texts, 金额 as a number in two decimals.
FittingRows ForecastAndLayOut(const TableRows& rows, const StyleEdit& edit) {
  TpqTemplate style;
  AddLines(style, {{"@单据编号"}, {"#品名", "#规格", "#金额"}, {"总计", "^金额"}});
  style.GetCellAt(1, 2).SetNumberFormat(2);
  if (edit) edit(style);
  BillWriting writing(style, MakeTable({"品名", "规格", {"金额", table::FieldType::kFloat}}, rows));
  const pqEngine::Bill bill = writing.bills.at(0);
  pqEngine::BandWriter& writer = *writing.writer;
  writer.BeginBill(bill);
  FittingRows result{writer.SizeOfFittingRows(bill.rows)};
  for (int row = bill.rows.first; row < bill.rows.end; ++row) {
    writer.EmitBodyLines({.rowsSoFar = {bill.rows.first, row + 1}, .row = row});
    result.laidOut.push_back(LaidOutHeight(writing.page));
    writer.ClearLines();
  }
  return result;
}

// Rows whose every text is sure to fit on one line of its cell are sized from their columns, as
// tall as they are laid out; where one text may not fit, each row is left to be measured.
TEST(BandWriter, SizesRowsWhoseTextsAllFitFromTheirColumns) {
  const ScopedShortcuts on(true);
  pqModel::TpqCell cell;
  cell.SetWidth(kStyleCellWidth);
  const size_t lineBytes = cell.OneLineBytesIn(pqModel::TpqContent()).value();
  const std::string filling(lineBytes, 'x');
  const std::string wide(lineBytes - 2, '9');  // With the point and two decimals, a byte more.
  const struct {
    const char* rows;
    TableRows table;
    StyleEdit edit;
    bool isForecast;
  } cases[] = {
      {"texts that fill a line, and plain decimals",
       {{filling, "一二", "12.5"}, {"", "", "-3"}},
       {},
       true},
      {"a font taller than its line",
       {{"ab", "a", "1"}},
       [](TpqTemplate& style) { style.GetCellAt(1, 0).SetFont("宋体"_t, 20); },
       true},
      {"no wrapping: any length",
       {{std::string(3 * lineBytes, 'x'), "a", "1"}},
       [](TpqTemplate& style) { style.Print.WordWrap = false; },
       true},
      {"a text a byte too long", {{"a", "b", "1"}, {filling + "x", "b", "1"}}, {}, false},
      {"a line break", {{"a", "b\nc", "1"}}, {}, false},
      {"a number one byte too long with its decimals", {{"a", "b", wide}}, {}, false},
      {"a number in exponent form", {{"a", "b", "1e30"}}, {}, false},
      {"empty lines removed",
       {{"a", "b", "1"}},
       [](TpqTemplate& style) { style.Print.SetRemoveEmptyLines(true); },
       false},
      {"a running total on each row, which depends on its row alone",
       {{"a", "b", "12.5"}, {"a", "b", "-3"}, {"a", "b", "0.25"}},
       [](TpqTemplate& style) { style.GetCellAt(1, 1).SetText("*金额"_t); },
       true},
      {"a running total that grows too long for its cell",
       {{"a", "b", "12.5"}, {"a", "b", "99999999999.5"}},
       [](TpqTemplate& style) {
         style.GetCellAt(1, 1).SetText("*金额"_t);
         style.GetCellAt(1, 1).SetWidth(60);
       },
       false},
      {"a page total on each row, which depends on where the page begins",
       {{"a", "b", "1"}},
       [](TpqTemplate& style) { style.GetCellAt(1, 1).SetText("!金额"_t); },
       false},
      {"a money flag that leaves no room",
       {{filling, "b", "1"}},
       [](TpqTemplate& style) { style.GetCellAt(1, 0).SetMoneyFlag("￥"_t); },
       false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.rows);
    const TableRows& rows = each.table;
    const FittingRows sizes = ForecastAndLayOut(rows, each.edit);
    ASSERT_EQ(sizes.forecast.has_value(), each.isForecast);
    if (!sizes.forecast) continue;
    EXPECT_TRUE(sizes.forecast->isCounted);
    EXPECT_THAT(sizes.laidOut, testing::Each(sizes.forecast->height));
    const FittingRows general =
        RunBothWays([&] { return ForecastAndLayOut(rows, each.edit); }).general;
    EXPECT_FALSE(general.forecast);
    EXPECT_EQ(general.laidOut, sizes.laidOut);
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
