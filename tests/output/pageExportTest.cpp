/*
 * Exports report pages to a file in the sandbox, reads it back and compares the result. The
 * fixture builds each page in one shared report, stores it and moves options.lastPage to it, so
 * that an export runs up to the page added last. A sheet comes back as rows of texts joined by |,
 * where # marks a number, and as facts on merged blocks, sizes, margins, page breaks and cell
 * styles. Tests change the options between exports to choose pages, margins or sheets.
 */
#include "output/pageExport.h"

#include <gmock/gmock.h>

#include "platform/files/files.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/styles.h"
#include "support/xls.h"

namespace pq::pqOutput {
namespace {

using namespace test;
using pqModel::PenStyle;
using pqModel::Side;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class PageExport : public testing::Test {
 protected:
  // Of lines that are 20 pixels high.
  void AddPage(const CellTexts& lines, const std::function<void()>& edit = {}) {
    // The order matters: the edit needs the lines to exist, and StorePage has to come last, since
    // the next call clears the report and the export works from the stored pages.
    report.ClearLines();
    AddLines(report, lines);
    for (const auto& line : report.Lines()) line->SetHeight(20);
    if (edit) edit();
    options.lastPage = report.StoredPageCount() + 1;
    report.StorePage(options.lastPage);
  }

  pqModel::TpqCell& Cell(int line, int column) { return report.GetCellAt(line, column); }

  std::vector<XlsSheet> Export() {
    ExportPages(report, report.StoredPageCount(), options);
    return ReadXls(options.file);
  }

  ScriptedDesktop desktop;
  pqModel::TpqContent report;
  PageExportOptions options{.file = Sandbox() / "pages.XLS"};
};

TEST_F(PageExport, EachCellBecomesABlockThatLooksLikeIt) {
  AddPage({{"销售单"}, {"螺栓\r\nM8", "1,234.50"}, {"", "007"}, {"", "12"}}, [&] {
    // Twice the 100 pixels of the other cells, so the title covers columns A and B. A column of
    // 100 pixels has the width 3200, which is 32 to the pixel.
    Cell(0, 0).SetWidth(200);
    Cell(0, 0).SetFont("黑体"_t, 10, pqModel::kBold);
    // 250 comes back as ff, here and in the blue top line: a near colour becomes the full one.
    Cell(0, 0).SetTextColor(Color::Rgb(250, 0, 0));
    Cell(0, 0).SetHorzAlign(pqModel::HorzAlign::kCenter);
    Cell(0, 0).SetBorder(Side::kLeft, {.visible = false});
    Cell(0, 0).SetBorder(Side::kTop, {.width = 2, .color = Color::Rgb(0, 0, 250)});
    Cell(0, 0).SetBorderStyle(Side::kRight, PenStyle::kDashDot);
    Cell(0, 0).SetBorderStyle(Side::kBottom, static_cast<PenStyle>(5));
    Cell(1, 0).AddChild(Cell(2, 0));
    Cell(1, 1).SetWordWrap(false);
    Cell(1, 1).SetVertAlign(pqModel::VertAlign::kTop);
    Cell(3, 0).SetDiagonals(pqModel::kLeftDiagonal1 | pqModel::kRightDiagonal2);
  });
  XlsSheet sheet = Export().at(0);
  // 1,234.50 becomes the number 1234.5 and keeps its look through the format #,##0.00, while 007
  // stays a text, as a number would lose its zeros.
  EXPECT_THAT(sheet.rows, ElementsAre("销售单", "螺栓\\nM8|#1234.5", "|007", " |#12"));
  EXPECT_EQ(sheet.facts["merges"], "A1:B1 A2:A3 B2:B2 B3:B3 A4:A4 B4:B4");
  EXPECT_EQ(sheet.facts["widths"], "3200 3200");
  EXPECT_EQ(sheet.facts["heights"], "315 315 315 315");
  EXPECT_EQ(sheet.facts["page"], "L0.787402 R0.787402 T0.787402 B0.787402 paper9 portrait");
  EXPECT_EQ(sheet.facts["A1"], "黑体 10 #ff0000 bold center middle wrap T2#0000ff R9");
  EXPECT_EQ(sheet.facts["B1"], sheet.facts["A1"]);
  EXPECT_EQ(sheet.facts["B2"], "宋体 9 left top =#,##0.00 L1 T1 R1 B1");
  EXPECT_EQ(sheet.facts["A4"], "宋体 9 left middle wrap L1 T1 R1 B1 D1 down");
  EXPECT_THAT(desktop.Seen().opened, ElementsAre(options.file));
}

// A printed number text becomes its value, in a format that shows it as printed where one can.
TEST_F(PageExport, NumberTextsBecomeTheirValues) {
  AddPage({{".5", "-0.50", "5.55111512312578E-17", "2E15", "+5", "12.50元"}});
  XlsSheet sheet = Export().at(0);
  EXPECT_THAT(sheet.rows,
              ElementsAre("#0.5|#-0.5|#5.55111512312578e-17|#2000000000000000|+5|12.50元"));
  // The space after the format matters: without it, =0.0 would also be found in =0.00.
  EXPECT_THAT(sheet.facts["A1"], HasSubstr("=0.0 "));
  EXPECT_THAT(sheet.facts["B1"], HasSubstr("=0.00 "));
  EXPECT_THAT(sheet.facts["C1"], testing::Not(HasSubstr("=")));
}

TEST_F(PageExport, SheetsKeepTheMarginsOfThePaperInInches) {
  // Margins are set in millimetres and divided by 25.4, so 10 gives 0.393701 and 254 gives 10. A
  // bottom margin of 2000 would be 78.7 inches and is held at 48.
  const struct {
    int left, top, right, bottom;
    std::string page;
  } cases[] = {
      {10, 40, 15, 25, "L0.393701 R0.590551 T1.5748 B0.984252 paper9 portrait"},
      {0, 254, 0, 2000, "L0 R0 T10 B48 paper9 portrait"},
  };
  for (const auto& [left, top, right, bottom, page] : cases) {
    AddPage({{"a"}}, [&] {
      report.SetLeftMargin(left);
      report.SetTopMargin(top);
      report.SetRightMargin(right);
      report.SetBottomMargin(bottom);
    });
    // Leaves out the page of the round before, whose margins differ.
    options.firstPage = options.lastPage;
    EXPECT_EQ(Export().at(0).facts["page"], page);
  }
}

TEST_F(PageExport, PagesOnOneSheetShareColumnsThatSuitThemAll) {
  report.Print.PrintGridLine = false;
  AddPage({{"a", "b"}});
  AddPage({{"c", "d"}}, [&] { Cell(0, 0).SetWidth(50); });
  XlsSheet sheet = Export().at(0);
  // The cells of both pages meet at 0, 50, 100, 150 and 200 pixels, which makes four columns of
  // 50. So b, from 100 to 200, takes C and D, and d, from 50 to 150, takes B and C.
  EXPECT_EQ(sheet.facts["merges"], "A1:B1 C1:D1 A3:A3 B3:C3");
  EXPECT_EQ(sheet.facts["widths"], "1600 1600 1600 1600");
  EXPECT_EQ(sheet.facts["breaks"], "2 4");
  EXPECT_EQ(sheet.facts["A1"], "宋体 9 left middle wrap");

  // The margins now take a column and a row of their own, 76 pixels each: 76 × 32 = 2432 and 76 ×
  // 15 = 1140.
  options.ignoreMargin = false;
  sheet = Export().at(0);
  EXPECT_THAT(sheet.rows, ElementsAre("", "|a||b", "", "|c|d"));
  EXPECT_EQ(sheet.facts["widths"], "2432 1600 1600 1600 1600");
  EXPECT_EQ(sheet.facts["heights"], "1140 315 1140 315");
  EXPECT_EQ(sheet.facts["breaks"], "2 4");
}

TEST_F(PageExport, SheetsOfTheirOwnAreNumberedFromOne) {
  AddPage({{"1"}});
  AddPage({{"a"}}, [&] { Cell(0, 0).SetWidth(30); });
  AddPage({{"b"}}, [&] { Cell(0, 0).SetWidth(50); });
  AddPage({{"c"}}, [&] { report.Print.NewTable = false; });
  AddPage({});
  options.firstPage = 2;
  options.sheetPerPage = true;
  auto sheets = Export();
  ASSERT_EQ(sheets.size(), 4);
  EXPECT_EQ(sheets[0].name, "第1页");
  EXPECT_THAT(sheets[0].rows, ElementsAre("a"));
  EXPECT_EQ(sheets[1].facts["widths"], "1600");
  EXPECT_EQ(sheets[1].facts["breaks"], "");
  // With NewTable off, page 4 keeps the column edge at 50 of the page before it, which splits its
  // 100 pixels into A and B. The edge at 30 from page 2 is gone.
  EXPECT_EQ(sheets[2].facts["merges"], "A1:B1");
  EXPECT_EQ(sheets[3].name, "第4页");
}

TEST_F(PageExport, CellsThatOverlapGiveBlocksThatDoNot) {
  // The cell "area" spans both rows from 0 to 100 pixels, and "next" starts at 50 in the second.
  // First it reaches to 150, and "area" is cut back to its first row; then it lies wholly inside,
  // 50 to 70, and is the one text that remains.
  const auto addPage = [&](int coveredWidth, int nextWidth) {
    AddPage({{"area"}, {"", "next"}}, [&] {
      Cell(0, 0).AddChild(Cell(1, 0));
      Cell(1, 0).SetWidth(coveredWidth);
      Cell(1, 1).SetWidth(nextWidth);
    });
  };
  addPage(50, 100);
  addPage(50, 20);
  options.sheetPerPage = true;
  auto sheets = Export();
  EXPECT_EQ(sheets.at(0).facts["merges"], "A1:B1 B2:C2");
  EXPECT_THAT(sheets.at(1).rows, ElementsAre("", "|next"));
}

TEST_F(PageExport, AnyOtherExtensionGivesHtmlAndAMissingPageNoFile) {
  AddPage({{"<螺栓>", "12.50"}});
  options.file = Sandbox() / "pages.htm";
  ExportPages(report, 1, options);
  const Bytes html = files::Read(options.file);
  EXPECT_THAT(html, HasSubstr("<col style=\"width:100px\">"));
  EXPECT_THAT(html, HasSubstr(">&lt;螺栓&gt;<"));
  EXPECT_THAT(html, HasSubstr(">12.50<"));

  options.lastPage = 2;
  options.ignoreMargin = false;
  // Two pages are asked for and one is stored. The file from the export above has to survive this.
  EXPECT_THROW(ExportPages(report, 2, options), pqModel::EMissingPage);
  EXPECT_EQ(files::Read(options.file), html);
}

TEST_F(PageExport, AFileThatItsOwnerMadeReadOnlyIsNotReplaced) {
  AddPage({{"螺栓"}});
  files::ReplaceAtomically(options.file, "old");
  // By default permissions() replaces the whole mode, so no right to write is left.
  std::filesystem::permissions(options.file, std::filesystem::perms::owner_read);
  EXPECT_EQ(FailureOf([&] { Export(); }),
            "保存文件“" + options.file.string() + "”时失败：没有权限");
  EXPECT_EQ(files::Read(options.file), "old");
}

}  // namespace
}  // namespace pq::pqOutput
