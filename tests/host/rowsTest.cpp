#include <gmock/gmock.h>

#include <functional>
#include <sstream>

#include "host/builtLibrary.h"
#include "platform/files/files.h"
#include "support/pdf.h"

namespace pq::test {
namespace {

using CellStep = std::function<void(IpqCellIntf&)>;

// Three lines at a width of 120 pixels, one line without wrapping.
const CellStep kText = [](IpqCellIntf& cell) {
  cell.SetText(ToShortString("便条 N2pq5files10EFi单据编号"_t));
};
const CellStep kWidth = [](IpqCellIntf& cell) { cell.SetWidth(120); };
const CellStep kFont = [](IpqCellIntf& cell) { cell.SetFontName(ToShortString("黑体"_t)); };
const CellStep kNoWrap = [](IpqCellIntf& cell) { cell.SetWordWrap(false); };
const CellStep kWrap = [](IpqCellIntf& cell) { cell.SetWordWrap(true); };

// Leaves `report` working on the stored style "便条" of one empty cell, as loaded.
IpqTemplateIntf& OpenStoredStyle(IpqReport& report) {
  IpqTemplateIntf* style = nullptr;
  report.NewTemplateModel(&style);
  style->SetExtraText(ToShortString("便条"_t));
  style->AppendLine()->AppendCell();
  report.SaveTemplateModel(style);
  report.OpenTemplate("便条"_t.Gbk().c_str(), &style);
  return *style;
}

int LoadedRowHeight() {
  const auto report = NewReport();
  IpqTemplateIntf* style = nullptr;
  report->OpenTemplate("便条"_t.Gbk().c_str(), &style);
  return style->GetLine(0)->GetHeight();
}

// From the top border to the bottom one.
int PrintedRowHeight(IpqReport& report) {
  report.LoadData(WideText(BillJson("A1", 1, "便条")), 0, false);
  report.SetShowPrintDialog(false);
  report.Print();
  EXPECT_EQ(report.GetResult(), 1000) << LastError(report);
  return RenderPdfPage(PrintedFiles().back()).InkBounds().Height() - 1;
}

// A style that a host has built holds the rows that it prints and that a later load lays out,
// whatever order the host set the properties of its cells in.
TEST(Rows, AreAsHighAsTheirCellsEndUpWhateverOrderTheHostSetThemIn) {
  const struct {
    std::vector<CellStep> steps;
    int height;
  } cases[] = {
      {{kText, kWidth, kFont, kNoWrap}, 16},
      {{kNoWrap, kText, kWidth}, 16},
      {{kWidth, kNoWrap, kText, kFont}, 16},
      {{kText, kNoWrap, kWidth}, 16},
      {{kText, kWidth}, 40},
      {{kNoWrap, kText, kWidth, kWrap}, 40},
  };
  for (const auto& c : cases) {
    const auto report = NewReport();
    IpqTemplateIntf& style = OpenStoredStyle(*report);
    for (const CellStep& step : c.steps) step(*style.GetLine(0)->GetCell(0));
    report->SaveTemplateModel(&style);

    const std::string name = "case " + std::to_string(&c - cases);
    EXPECT_EQ(style.GetLine(0)->GetHeight(), c.height) << name << ", as built";
    EXPECT_EQ(PrintedRowHeight(*report), c.height) << name << ", as printed";
    EXPECT_EQ(LoadedRowHeight(), c.height) << name << ", as loaded";
  }
}

// A bill of a header, a detail line and a footer with its page total, built through the JSON
// commands, which give it A4, margins of 20 mm unless `margins` sets them, and 30 rows a page.
void BuildTallRows(int lineHeight, int fontSize, const std::string& margins = "") {
  const auto invoke = EXPORTED(VorelInvoke);
  invoke(u"CreateReport", uR"({"TemplateName":"高行","Orientation":0})");
  const auto call = [&](const char16_t* command, const std::string& params) {
    invoke(command, Text::FromUtf8(params).ToUtf16().c_str());
  };
  if (!margins.empty()) call(u"SetReportMargin", margins);
  const auto addLine = [&](const std::vector<std::string>& texts, int height) {
    call(u"AddLine", R"({"CellCount":)" + std::to_string(texts.size()) + "}");
    if (height > 0) call(u"SetLineHeight", R"({"Value":)" + std::to_string(height) + "}");
    for (const std::string& text : texts) {
      call(u"AddCell", R"({"Width":150,"FontSize":)" + std::to_string(fontSize) + R"(,"Text":")" +
                           text + R"("})");
    }
    invoke(u"EndLine", nullptr);
  };
  addLine({"@单据编号"}, 0);
  addLine({"#品名", "#金额"}, lineHeight);
  addLine({"小计", "!金额"}, 0);
  invoke(u"EndReport", u"");
}

std::u16string TallRowsJson(int rows) {
  std::string items;
  for (int row = 1; row <= rows; ++row) {
    items += std::string(row > 1 ? "," : "") + R"({"name":"货)" + std::to_string(row) +
             R"(","amount":)" + std::to_string(row) + "}";
  }
  return Text::FromUtf8(R"({"reportName":"高行","masterFields":[{"name":"单据编号","value":"A1"}],)"
                        R"("detailFields":[{"name":"品名","dataField":"name"},)"
                        R"({"name":"金额","dataField":"amount"}],"detailDataUrl":"inline",)"
                        R"("detailData":{"itemList":[)" +
                        items + "]}}")
      .ToUtf16();
}

// Rows taller than their line was set to, or more than the page has room for, go on to the next
// page: every row is printed once, each page ends with its subtotal, and no ink lies below the
// bottom margin.
TEST(Rows, ThatTheLineOrThePageCannotHoldGoOnToTheNextPage) {
  const struct {
    int lineHeight;
    int fontSize;
    int rowCount;
  } cases[] = {{24, 30, 120}, {24, 48, 40}, {40, 9, 60}, {300, 9, 7}, {24, 9, 65}};
  constexpr int kA4Height = 1123;
  constexpr int kMargin = 76;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lineHeight);
    SCOPED_TRACE(c.fontSize);
    for (const Path& job : PrintedFiles()) files::Current().Remove(job);
    BuildTallRows(c.lineHeight, c.fontSize);
    ASSERT_EQ(EXPORTED(VorelLoadData)(TallRowsJson(c.rowCount).c_str(), 0), 0);
    ASSERT_EQ(std::u16string(EXPORTED(VorelInvoke)(u"PrintWithoutDialog", u"")), u"");

    const Path job = PrintedFiles().at(0);
    const std::vector<std::string> pages = PdfPageTexts(job);
    int nextRow = 1;
    for (size_t page = 0; page < pages.size(); ++page) {
      SCOPED_TRACE(page + 1);
      std::istringstream lines(pages[page]);
      int64_t pageTotal = 0;
      bool hasSubtotal = false;
      for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("货")) {
          EXPECT_EQ(line, "货" + std::to_string(nextRow) + " " + std::to_string(nextRow));
          pageTotal += nextRow++;
        } else if (line.starts_with("小计")) {
          hasSubtotal = true;
          EXPECT_EQ(line, "小计 " + std::to_string(pageTotal));
        }
      }
      EXPECT_TRUE(hasSubtotal);
      const GreyImage picture = RenderPdfPage(job, static_cast<int>(page + 1));
      EXPECT_LE(picture.InkBounds().bottom, kA4Height - kMargin + 1);
    }
    EXPECT_EQ(nextRow - 1, c.rowCount);
  }
}

// Margins that meet on the paper leave no room for a row: the print is refused, naming the sizes,
// as the page setup refuses them, where it laid rows below the bottom margin or past the paper.
TEST(Rows, AreNotLaidOutWhereTheMarginsLeaveNoRoom) {
  const struct {
    const char* margins;
    const char* refusal;  // Empty where the bill prints.
  } cases[] = {
      {R"({"Top":200,"Bottom":150})", "左右边距 20.0 + 20.0 毫米，上下边距 200.0 + 150.0 毫米"},
      {R"({"Top":300,"Bottom":0})", "左右边距 20.0 + 20.0 毫米，上下边距 300.0 + 0.0 毫米"},
      {R"({"Left":110,"Right":100})", "左右边距 110.0 + 100.0 毫米，上下边距 20.0 + 20.0 毫米"},
      {R"({"Top":148,"Bottom":148})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.margins);
    for (const Path& job : PrintedFiles()) files::Current().Remove(job);
    BuildTallRows(24, 9, c.margins);
    ASSERT_EQ(EXPORTED(VorelLoadData)(TallRowsJson(3).c_str(), 0), 0);
    testing::internal::CaptureStderr();
    EXPORTED(VorelInvoke)(u"PrintWithoutDialog", u"");
    const std::string shown = testing::internal::GetCapturedStderr();
    if (*c.refusal == '\0') {
      EXPECT_EQ(PrintedFiles().size(), 1u) << shown;
    } else {
      EXPECT_THAT(
          shown,
          testing::HasSubstr(
              std::string("打印时出错！页边距之间没有可打印的区域：纸张 210.0 × 297.0 毫米，") +
              c.refusal));
      EXPECT_TRUE(PrintedFiles().empty());
    }
  }
}

// A host's model may set a margin below 0, which laid the lines beside it past the paper's edge: a
// page without its rows, printed as a success.
TEST(Rows, AreNotLaidOutPastTheEdgeThatANegativeMarginMoves) {
  const struct {
    void (IpqTemplateIntf::*set)(int32_t);
    const char* margins;
  } cases[] = {{&IpqTemplateIntf::SetTopMargin, "左右边距 20 + 20 毫米，上下边距 -100 + 20 毫米"},
               {&IpqTemplateIntf::SetLeftMargin, "左右边距 -100 + 20 毫米，上下边距 20 + 20 毫米"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.margins);
    const auto report = NewReport();
    IpqTemplateIntf& style = OpenStoredStyle(*report);
    style.GetLine(0)->GetCell(0)->SetText(ToShortString("@单据编号"_t));
    (style.*c.set)(-100);
    report->SaveTemplateModel(&style);
    testing::internal::CaptureStderr();
    report->LoadData(WideText(BillJson("A1", 3, "便条")), 0, false);
    report->SetShowPrintDialog(false);
    report->Print();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(report->GetResult(), -1);
    EXPECT_EQ(LastError(*report), std::string("页边距不能小于 0：") + c.margins);
    EXPECT_TRUE(PrintedFiles().empty());
  }
}

}  // namespace
}  // namespace pq::test
