// Where bills end: each voucher and each group on its own, and no line below the bottom margin.
#include <sstream>

#include "engine/testReport.h"
#include "facade/reportFixture.h"
#include "support/pdf.h"

namespace pq::pqFacade {
namespace {

using test::CellTexts;
using test::MakePacket;
using test::Strings;

// Rows, page subtotals, and a back cover with the grand total and the total of the group.
const CellTexts kBill = {
    {"@单据编号"}, {"#品名", "#金额"}, {"小计", "!金额"}, {"封底", "^金额", "|金额"}};

// The tests store their bill over style 0 through SaveBill, then send the data through Print.
class BillEnds : public Report {
 protected:
  // Clears the lines, page and print settings first, so that nothing of the fixture's style or of
  // an earlier case stays behind. The edit runs last and finds the lines in place, the last one
  // already marked as back cover.
  void SaveBill(const CellTexts& lines, const std::function<void(pqModel::TpqTemplate&)>& edit) {
    SaveStyle(0, [&](pqModel::TpqTemplate& style) {
      style.ClearLines();
      style.Page = {};
      style.Print = {};
      test::AddLines(style, lines);
      test::MakeBackCover(style);
      edit(style);
    });
  }

  // A failed ASSERT returns from this helper alone, and the test goes on. A refused print can also
  // leave 1000, so the first test counts the printed files as well.
  void Print(const Bytes& master, const Bytes& detail) {
    report_->SetMasterData(test::Packet(master));
    report_->SetDetailData(test::Packet(detail));
    report_->Print();
    ASSERT_EQ(report_->GetResult(), 1000) << LastErrorText();
  }

  std::string LastErrorText() { return test::LastError(*report_); }
};

// Record numbers count from 1 and include both ends: V1 owns r1, V2 owns r2 and r3.
Bytes Vouchers() {
  return MakePacket({"单据编号", "STARTREC", "ENDREC"}, {{"V1", "1", "1"}, {"V2", "2", "3"}});
}

// Groups A (1 + 2) and B (3) both come to 3 and the bill to 6, so the two totals in the back cover
// cannot be mistaken for each other.
Bytes Rows() {
  return MakePacket({"品名", "金额", "组"}, {{"r1", "1", "A"}, {"r2", "2", "A"}, {"r3", "3", "B"}});
}

TEST_F(BillEnds, EachVoucherAndEachGroupHasItsOwnFillersBackCoverAndGrandTotal) {
  // With two rows to a page, a page with one row gets a filler line, which shows as a bare "|" in
  // the expected text.
  const auto fixedRows = [](pqModel::TpqTemplate& style) {
    style.Print.FixLineCount = 2;
    style.Print.FixRow = true;
  };
  const auto split = [](pqModel::TpqTemplate& style) { test::SplitBy(style, "组"); };
  const struct {
    const char* bills;
    Bytes master;
    std::function<void(pqModel::TpqTemplate&)> edit;
    Strings pages;
  } cases[] = {
      {"vouchers with fixed rows",
       Vouchers(),
       fixedRows,
       {"V1 / r1|1 / | / 小计|1 / 封底|1|1", "V2 / r2|2 / r3|3 / 小计|5 / 封底|5|5"}},
      {"groups with fixed rows",
       MakePacket({"单据编号"}, {{"B1"}}),
       [&](auto& style) {
         fixedRows(style);
         split(style);
       },
       {"B1 / r1|1 / r2|2 / 小计|3 / 封底|6|3", "B1 / r3|3 / | / 小计|3 / 封底|6|3"}},
      {"vouchers by the page height",
       Vouchers(),
       [](auto& style) { test::FitRowsToPage(style, 8); },
       {"V1 / r1|1 / 小计|1 / 封底|1|1", "V2 / r2|2 / r3|3 / 小计|5 / 封底|5|5"}},
      {"groups by the page height",
       MakePacket({"单据编号"}, {{"B1"}}),
       [&](auto& style) {
         // Eight lines are more than the whole bill of six needs, so the page break here comes
         // from the change of group and not from the height, and no fillers appear.
         test::FitRowsToPage(style, 8);
         split(style);
       },
       {"B1 / r1|1 / r2|2 / 小计|3 / 封底|6|3", "B1 / r3|3 / 小计|3 / 封底|6|3"}},
      {"a single master record keeps one end",
       MakePacket({"单据编号"}, {{"B1"}}),
       fixedRows,
       {"B1 / r1|1 / r2|2 / 小计|3", "B1 / r3|3 / | / 小计|3 / 封底|6|6"}},
      {"a plain bill of two records keeps one end",
       MakePacket({"单据编号"}, {{"B1"}, {"B2"}}),
       [](auto& style) { style.Print.FixLineCount = 3; },
       {"B1 / r1|1 / r2|2 / r3|3 / 小计|6", "B2 / r1|1 / r2|2 / r3|3 / 小计|6 / 封底|6|6"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.bills);
    SaveBill(kBill, each.edit);
    Print(each.master, Rows());
    Engine().Prepare();  // The print kept no pages.
    EXPECT_EQ(test::StoredPages(Engine()), each.pages);
  }
  // One job for each case, however many pages it has.
  EXPECT_EQ(test::PrintedFiles().size(), std::size(cases));
}

// The rows of a page, from its text. Every page ends with its subtotal.
Strings RowsOf(const std::string& page) {
  Strings rows;
  std::istringstream lines(page);
  std::string last;
  // The step copies the line just read, so after the loop `last` holds the final line. An empty
  // page leaves it empty and fails the check below.
  for (std::string line; std::getline(lines, line); last = line) {
    if (line.starts_with("r")) rows.push_back(line);
  }
  EXPECT_TRUE(last.starts_with("小计") || last.starts_with("封底")) << page;
  return rows;
}

TEST_F(BillEnds, RowsByThePageHeightStayAboveTheBottomMarginWhateverTheMargins) {
  test::TableRows rows;
  Strings expected;
  for (int row = 1; row <= 120; ++row) {
    rows.push_back({"r" + std::to_string(row), std::to_string(row)});
    expected.push_back(rows.back()[0] + " " + rows.back()[1]);
  }
  // Top and bottom in millimetres. The first two pairs mirror each other, so swapped margins would
  // show.
  const std::pair<int, int> margins[] = {{40, 10}, {10, 40}, {0, 0}};
  for (const auto& [top, bottom] : margins) {
    SCOPED_TRACE(testing::Message() << top << " mm above, " << bottom << " mm below");
    SaveBill(kBill, [&](pqModel::TpqTemplate& style) {
      style.Print.AutoCalLineCount = true;
      style.SetTopMargin(top);
      style.SetBottomMargin(bottom);
      for (const auto& line : style.Lines()) line->SetHeight(20);
    });
    Print(MakePacket({"单据编号"}, {{"B1"}}), MakePacket({"品名", "金额"}, rows));

    // Jobs of earlier margins stay in the list, so the newest is taken from its end.
    const Path job = test::PrintedFiles().back();
    const Strings pages = test::PdfPageTexts(job);
    Strings printed;
    for (int page = 1; page <= std::ssize(pages); ++page) {
      const Strings onPage = RowsOf(pages[page - 1]);
      printed.insert(printed.end(), onPage.begin(), onPage.end());
      const test::GreyImage image = test::RenderPdfPage(job, page);
      EXPECT_LE(image.InkBounds().bottom, image.size.height - pqModel::MillimetresToPixels(bottom))
          << "page " << page;
    }
    // Compares the rows of the whole job in order, which finds a row lost or doubled at a page
    // break.
    EXPECT_EQ(printed, expected);
    // 1 + 2 + ... + 120 = 120 * 121 / 2 = 7260. Without groups the grand total and the group total
    // agree.
    EXPECT_TRUE(pages.back().ends_with("封底 7260 7260\n"));
  }
}

}  // namespace
}  // namespace pq::pqFacade
