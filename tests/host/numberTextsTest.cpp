// A number held as text, through the built library: each place that reads it makes the same value
// of it, and what is no number stays as it was written.
#include <gmock/gmock.h>

#include "host/builtLibrary.h"
#include "model/cell.h"
#include "platform/files/files.h"
#include "support/xls.h"

namespace pq::test {
namespace {

// The host interface sets neither an expression nor thousands separators; the designer does. For
// them the test reaches the cell behind the interface, which the built library shares.
pqModel::TpqCell& CellBehind(IpqCellIntf& cell) {
  return *static_cast<pqModel::TpqCell*>(cell.GetObject());
}

struct StyleCell {
  const char* text;
  int32_t format;
  const char* expression = "";
  bool thousands = false;
};

void StoreStyle(IpqReport& report, const std::vector<std::vector<StyleCell>>& lines) {
  IpqTemplateIntf* style = nullptr;
  report.NewTemplateModel(&style);
  style->SetExtraText(ToShortString("数值单"_t));
  style->SetOrientation(1);
  for (const auto& cells : lines) {
    IpqLineIntf* const line = style->AppendLine();
    for (const auto& [text, format, expression, thousands] : cells) {
      IpqCellIntf* const cell = line->AppendCell();
      cell->SetWidth(200);
      cell->SetText(ToShortString(Text::FromUtf8(text)));
      cell->SetNumberFormat(format);
      CellBehind(*cell).SetExpression(Text::FromUtf8(expression));
      CellBehind(*cell).SetAccountTotal(thousands);
    }
  }
  report.SaveTemplateModel(style);
}

// Rows of 品名 and 金额, each written as it stands in the JSON: "\".5\"" is a text, "2e15" a
// number.
void LoadRows(IpqReport& report, const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string items;
  for (const auto& [name, amount] : rows) {
    items += std::string(items.empty() ? "" : ",") + R"({"name":")" + name + R"(","amount":)" +
             amount + "}";
  }
  report.LoadData(WideText(Text::FromUtf8(R"({"reportName":"数值单","masterFields":[],)"
                                          R"("detailFields":[{"name":"品名","dataField":"name"},)"
                                          R"({"name":"金额","dataField":"amount"}],)"
                                          R"("detailDataUrl":"inline","detailData":{"itemList":[)" +
                                          items + "]}}")
                               .ToUtf16()),
                  0, true);
}

// The one page of the bill, or the error of its load or print.
std::string PrintedPage(IpqReport& report) {
  if (report.GetResult() < 0) return LastError(report);
  return PrintedFirstPage(report, "数值单"_t);
}

TEST(NumberTexts, AContinuingExpressionTakesTheValueThatTheCellShows) {
  const auto report = NewQuietReport();
  StoreStyle(*report, {{{"#品名", -1}, {"#金额", 2}, {"#金额", -1, "*1.13"}},
                       {{"合计", -1}, {"^金额", 2}, {"^金额", -1, "+0"}}});
  LoadRows(*report, {{"甲", R"("2.5")"}, {"乙", R"(".5")"}, {"丙", R"("-.5")"}});
  EXPECT_EQ(PrintedPage(*report), "甲 2.50 2.83\n乙 0.50 0.57\n丙 -0.50 -0.57\n合计 2.50 2.50\n");
}

// The 金额 of the row 甲 in the data export.
std::string ExportedAmount(IpqReport& report) {
  const Path file = Sandbox() / "数值.xls";
  report.ExportDataToFile(FromPath(file).Gbk().c_str());
  const XlsSheet sheet = ReadXls(file).at(0);
  for (const std::string& row : sheet.rows) {
    const size_t amount = row.find("|甲|");
    if (amount != std::string::npos) return row.substr(amount + std::string("|甲|").size());
  }
  return "(no row)";
}

// Each text alone on a bill: the row in a plain cell, with two decimals, with thousands separators,
// continued by an expression and in capitals; its page, running and grand totals and the grand
// total in capitals; and the value in the data export.
TEST(NumberTexts, EveryPlaceMakesOneValueOfANumberText) {
  const auto report = NewQuietReport();
  StoreStyle(
      *report,
      {{{"#金额", -1}, {"#金额", 2}, {"#金额", 2, "", true}, {"#金额", -1, "*2"}, {"#金额", -2}},
       {{"!金额", 2}, {"*金额", 2}, {"^金额", 2}, {"^金额", -2}}});
  const struct {
    std::string amount;
    std::string row, totals, exported;
  } cases[] = {
      {R"(".5")", ".5 0.50 0.50 1.00 伍角整", "0.50 0.50 0.50 伍角整", "#0.5"},
      {R"("-.5")", "-.5 -0.50 -0.50 -1.00 负伍角整", "-0.50 -0.50 -0.50 负伍角整", "#-0.5"},
      // A zero total of JSON data shows as 0.
      {R"("5.55111512312578E-17")", "5.55111512312578E-17 0.00 0.00 0.00 零元", "0 0 0 零元",
       "#5.55111512312578e-17"},
      {R"("1E-7")", "1E-7 0.00 0.00 0.00 零元", "0.00 0.00 0.00 零元", "#1e-07"},
      // A JSON number from 1E15 on is held as the text 2E15; no capitals name so many places.
      {"2e15",
       "2E15 2000000000000000.00 2,000,000,000,000,000.00 4000000000000000.00 2000000000000000.00",
       "2000000000000000.00 2000000000000000.00 2000000000000000.00 2000000000000000.00",
       "#2000000000000000"},
      {R"("1e3")", "1e3 1000.00 1,000.00 2000.00 壹仟元整", "1000.00 1000.00 1000.00 壹仟元整",
       "#1000"},
      {R"("+5")", "+5 +5 +5 +5 +5", "0 0 0 零元", "+5"},
      {R"("１２３")", "１２３ １２３ １２３ １２３ １２３", "0 0 0 零元", "１２３"},
      {R"("12.50元")", "12.50元 12.50元 12.50元 12.50元 12.50元",
       "12.50 12.50 12.50 壹拾贰元伍角整", "12.50元"},
      {R"(" 12 ")", "12 12.00 12.00 24.00 壹拾贰元整", "12.00 12.00 12.00 壹拾贰元整", " 12 "},
      {R"("-0")", "-0 0 0 0.00 零元", "0 0 0 零元", "#-0"},
      {R"("NaN")", "NaN NaN NaN NaN NaN", "0 0 0 零元", "NaN"},
      {R"("0x10")", "0x10 0x10 0x10 0x10 0x10", "0 0 0 零元", "0x10"},
      {R"("1,234.5")", "1,234.5 1234.50 1,234.50 2469.00 壹仟贰佰叁拾肆元伍角整",
       "1234.50 1234.50 1234.50 壹仟贰佰叁拾肆元伍角整", "#1234.5"},
  };
  for (const auto& [amount, row, totals, exported] : cases) {
    LoadRows(*report, {{"甲", amount}});
    EXPECT_EQ(PrintedPage(*report), row + "\n" + totals + "\n") << amount;
    EXPECT_EQ(ExportedAmount(*report), exported) << amount;
  }
}

}  // namespace
}  // namespace pq::test
