#include <gtest/gtest.h>

#include <functional>

#include "host/builtLibrary.h"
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

}  // namespace
}  // namespace pq::test
