// Amounts as a host sees them on paper: figures, money words, money columns and the whole numbers
// of expressions, through the built library.
#include <gmock/gmock.h>

#include "host/builtLibrary.h"

namespace pq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct CellOfStyle {
  const char* text;
  int32_t format;
  int32_t width = 100;
};

// One line of cells a band; the first line is the detail line.
void StoreStyle(IpqReport& report, const std::vector<std::vector<CellOfStyle>>& lines) {
  IpqTemplateIntf* style = nullptr;
  report.NewTemplateModel(&style);
  style->SetExtraText(ToShortString("金额单"_t));
  for (const auto& cells : lines) {
    IpqLineIntf* const line = style->AppendLine();
    for (const auto& [text, format, width] : cells) {
      IpqCellIntf* const cell = line->AppendCell();
      cell->SetWidth(width);
      cell->SetText(ToShortString(Text::FromUtf8(text)));
      cell->SetNumberFormat(format);
    }
  }
  report.SaveTemplateModel(style);
}

// A bill of one row whose 金额 and amount hold `amount`, a JSON number.
std::u16string AmountJson(const std::string& amount, const std::string& rowNoExpr = "") {
  return Text::FromUtf8(R"({"reportName":"金额单","masterFields":[],)"
                        R"("detailFields":[{"name":"金额","dataField":"amount"}],)"
                        R"("rowNoExpr":")" +
                        rowNoExpr +
                        R"(","detailDataUrl":"inline",)"
                        R"("detailData":{"itemList":[{"amount":)" +
                        amount + "}]}}")
      .ToUtf16();
}

// The page of that bill, or the error of its load or print.
std::string PrintedBill(IpqReport& report, const std::string& amount,
                        const std::string& rowNoExpr = "") {
  report.LoadData(WideText(AmountJson(amount, rowNoExpr)), 0, false);
  if (report.GetResult() < 0) return LastError(report);
  return PrintedFirstPage(report, "金额单"_t);
}

TEST(Amounts, InWordsAndInMoneyColumnsNameTheCentsOfTheirFigures) {
  const auto report = NewQuietReport();
  // The row in figures, in words and its 分 and 角 columns; then the same of the grand total.
  StoreStyle(*report, {{{"#金额", 2}, {"#金额", -2, 300}, {"/#金额0", -1}, {"/#金额1", -1}},
                       {{"^金额", 2}, {"~金额", -1, 300}, {"\\~金额0", -1}, {"/^金额1", -1}}});
  const struct {
    const char* amount;
    const char* page;
  } cases[] = {
      {"2.665", "2.67 贰元陆角柒分 7 6\n2.67 贰元陆角柒分 柒 6\n"},
      {"1.005", "1.01 壹元零壹分 1 0\n1.01 壹元零壹分 壹 0\n"},
      {"0.125", "0.13 壹角叁分 3 1\n0.13 壹角叁分 叁 1\n"},
      {"-2.675", "-2.68 负贰元陆角捌分 8 6\n-2.68 负贰元陆角捌分 捌 6\n"},
      {"1234567.895",
       "1234567.90 壹佰贰拾叁万肆仟伍佰陆拾柒元玖角整 0 9\n"
       "1234567.90 壹佰贰拾叁万肆仟伍佰陆拾柒元玖角整 零 9\n"},
  };
  for (const auto& [amount, page] : cases) EXPECT_EQ(PrintedBill(*report, amount), page) << amount;
}

TEST(Amounts, RoundAndTruncAreWholeNumbersOfTheDecimalFormOrFailClearly) {
  const auto report = NewQuietReport();
  StoreStyle(*report, {{{"#行号", -1}}});
  const struct {
    const char* amount;
    const char* rowNoExpr;
    const char* page;
  } cases[] = {
      {"1.005", "+'.'+ROUND(amount * 100)", "1.101\n"},
      {"0.29", "+'.'+TRUNC(amount * 100)", "1.29\n"},
      {"-0.285", "+'.'+STRING(ROUND(amount * 100))", "1.-29\n"},
      {"30000000", "+'.'+ROUND(amount * 100)", "1.3000000000\n"},
      {"30000000", "+'.'+FLOAT(ROUND(amount * 100) / 100)", "1.30000000\n"},
  };
  for (const auto& [amount, rowNoExpr, page] : cases) {
    EXPECT_EQ(PrintedBill(*report, amount, rowNoExpr), page) << rowNoExpr;
  }
  EXPECT_THAT(PrintedBill(*report, "30000000", "+'.'+STRING(ROUND(amount * 100) + 1)"),
              HasSubstr("ROUND 的结果 3000000000 超出了整数[Integer]的范围"));
}

// The texts of the style's lines, "|" between the cells.
std::vector<std::string> LineTexts(IpqTemplateIntf& style) {
  std::vector<std::string> lines;
  for (int32_t index = 0; index < style.GetLineCount(); ++index) {
    IpqLineIntf& line = *style.GetLine(index);
    std::string& texts = lines.emplace_back();
    for (int32_t cell = 0; cell < line.GetCellCount(); ++cell) {
      ShortString text;
      line.GetCell(cell)->GetText(text);
      texts += (cell > 0 ? "|" : "") + FromShortString(text).ToUtf8();
    }
  }
  return lines;
}

TEST(Merging, CountsAHostsColumnsAsBeforeAnyMergeAndRefusesWhatIsNoRectangle) {
  using Range = std::array<int32_t, 4>;
  const struct {
    std::vector<Range> merges;
    std::string answers;
    std::vector<std::string> lines;
  } cases[] = {
      {{{0, 3, 0, 4}, {0, 1, 0, 2}}, "11", {"A|BC|DE", "a|b|c|d|e"}},
      {{{0, 0, 1, 0}, {1, 0, 1, 1}, {0, 0, 0, 1}}, "100", {"Aa|B|C|D|E", "|b|c|d|e"}},
      {{{0, 1, 0, 2}, {1, 2, 1, 3}, {0, 2, 1, 2}}, "110", {"A|BC|D|E", "a|b|cd|e"}},
  };
  const auto report = NewReport();
  for (const auto& [merges, answers, lines] : cases) {
    IpqTemplateIntf* style = nullptr;
    report->NewTemplateModel(&style);
    for (const char* texts : {"ABCDE", "abcde"}) {
      IpqLineIntf* const line = style->AppendLine();
      for (const char* letter = texts; *letter != '\0'; ++letter) {
        IpqCellIntf* const cell = line->AppendCell();
        cell->SetWidth(100);
        cell->SetText(ToShortString(Text::Repeat(*letter, 1)));
      }
    }
    std::string given;
    for (const auto& [firstLine, firstColumn, lastLine, lastColumn] : merges) {
      given += style->MergeCells(firstLine, firstColumn, lastLine, lastColumn) ? "1" : "0";
    }
    EXPECT_EQ(given, answers);
    EXPECT_EQ(LineTexts(*style), lines);
  }
}

}  // namespace
}  // namespace pq::test
