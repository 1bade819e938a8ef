/*
 * Prints reports through TpqPrinterOutput and inspects the PDF files that result, one for each
 * job. The fixture stores pages in one content and keeps one printer setup, while Print makes a
 * new output each time, so what a later print remembers comes from those two. PagesThatWait plays
 * a generator instead, which offers each page to a sink while the print is under way. The choice
 * of pages from a list is tested by itself, without a job.
 */
#include "output/printerOutput.h"

#include <gmock/gmock.h>

#include "foundation/vlIni.h"
#include "output/pageSelection.h"
#include "platform/files/files.h"
#include "printing/printerSetup.h"
#include "support/failure.h"
#include "support/pdf.h"
#include "support/pictures.h"
#include "support/reportHost.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/styles.h"

namespace pq::pqOutput {
namespace {

using test::JobTexts;
using test::PrintedFiles;
using test::PrintedTexts;
using testing::ElementsAre;
using testing::IsEmpty;

// Sizes are in tenths of a millimetre. A PDF measures in points of about 3.5 such tenths, so 4
// allows for a rounding of one point.
MATCHER_P2(IsPaper, width, height, "") {
  return std::abs(arg.width - width) <= 4 && std::abs(arg.height - height) <= 4;
}

TEST(PageSelection, FollowsTheListAndTheSubset) {
  using enum PageSubset;
  // An empty list or a bare comma selects all pages, an open range runs to the last, and numbers
  // outside 1 to 5 are dropped without an error. The result is in order and free of duplicates:
  // 4-6,2,2 gives 2, 4, 5.
  const std::tuple<Text, PageSubset, std::vector<int>> cases[] = {
      {""_t, kAll, {1, 2, 3, 4, 5}},  {","_t, kEven, {2, 4}},           {"3-"_t, kAll, {3, 4, 5}},
      {"4-6,2,2"_t, kAll, {2, 4, 5}}, {"1 - 2"_t, kAll, {1, 2}},        {"5-3"_t, kAll, {}},
      {"1-4"_t, kOdd, {1, 3}},        {"4-2000000000"_t, kAll, {4, 5}}, {"0,9"_t, kAll, {}},
  };
  for (const auto& [pages, subset, expected] : cases) {
    EXPECT_EQ(SelectPages(pages, subset, 5), expected) << pages;
  }
  // A range needs its start, an open one may not be followed by more, and a number too large for
  // an int is an error, whereas the 2000000000 above still fits.
  for (const Text& pages : {"a"_t, "-3"_t, "2-,4"_t, "1-99999999999"_t}) {
    EXPECT_THROW(SelectPages(pages, kAll, 5), EConvertError) << pages;
  }
}

// A user who answers the print dialog.
struct Dialog final : OutputWindows {
  // With no answer set this is a user who cancels, and the print then reports 0 pages.
  std::optional<JobOptions> AskPrintOptions(pqPrinters::TpqPrinter&,
                                            const PrintRequest& asked) override {
    request = asked;
    return answer;
  }
  bool ShowPageExport(pqModel::TpqContent&, int) override { return false; }

  PrintRequest request;
  std::optional<JobOptions> answer;
};

class PrinterOutput : public testing::Test {
 protected:
  void AddPage(const test::CellTexts& lines) {
    content_.ClearLines();
    test::AddLines(content_, lines);
    content_.StorePage(++content_.TotalPages);
  }

  void AddPages(std::initializer_list<const char*> texts) {
    for (const char* text : texts) AddPage({{text}});
  }

  Printout Print(Dialog* dialog = nullptr) {
    TpqPrinterOutput output(content_, *setup_);
    output.Dialog = dialog;
    return output.Execute();
  }

  test::ScriptedDesktop desktop_;
  pqModel::TpqContent content_;
  Ref<pqPrinters::TpqPrinterSetup> setup_ = MakeRef<pqPrinters::TpqPrinterSetup>();
};

TEST_F(PrinterOutput, MakesCopiesItselfOnlyWhenCollating) {
  AddPages({"一", "二"});
  setup_->SetCopies(2);
  // Uncollated, the job holds each page once and leaves the copies to the printer, which the -x2
  // in its file name shows.
  EXPECT_THAT(Print(), testing::FieldsAre(2, 2));
  setup_->SetCollate(true);
  // Collated, the copies are laid out in the job itself: 2 pages × 2 copies = 4.
  EXPECT_THAT(Print(), testing::FieldsAre(4, 2));
  setup_->SetCopies(0);
  // This print makes no job, so four prints leave three files.
  EXPECT_THAT(Print(), testing::FieldsAre(0, 0));
  setup_->SetCollate(false);
  EXPECT_THAT(Print(), testing::FieldsAre(2, 0));

  ASSERT_EQ(PrintedTexts(),
            (JobTexts{{"一\n", "二\n"}, {"一\n", "二\n", "一\n", "二\n"}, {"一\n", "二\n"}}));
  EXPECT_THAT(PrintedFiles()[0].native(), testing::HasSubstr("-x2"));
  EXPECT_THAT(PrintedFiles()[1].native(), testing::Not(testing::HasSubstr("-x2")));
}

TEST_F(PrinterOutput, RemembersTheDialogWithoutCuttingOffALongerBill) {
  AddPages({"一", "二"});
  content_.Print.Copies = 3;
  Dialog dialog;
  EXPECT_EQ(Print(&dialog).pages, 0);
  EXPECT_EQ(dialog.request.proposed.copies, 3);
  EXPECT_EQ(dialog.request.pageCount, 2);

  // The range 1-2 is the whole report at this point, so it is not kept as a limit and page 3 gets
  // printed later. The odd subset and the offset are kept, so page 2 stays out.
  dialog.answer = {.pages = "1-2"_t, .subset = PageSubset::kOdd, .offsetTop = 7};
  Print(&dialog);
  EXPECT_EQ(setup_->GetOffsetTop(), 7);
  AddPages({"三"});
  Print();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"一\n"}, {"一\n", "三\n"}}));
}

TEST_F(PrinterOutput, BeginsAJobWhereThePaperChanges) {
  AddPages({"一", "二"});
  content_.SetOrientation(pqModel::TpqOrientation::kLandscape);
  AddPages({"三", "四"});
  Print();

  ASSERT_EQ(PrintedTexts(), (JobTexts{{"一\n", "二\n"}, {"三\n", "四\n"}}));
  EXPECT_THAT(test::PdfPageSizes(PrintedFiles()[0]), testing::Each(IsPaper(2100, 2970)));
  EXPECT_THAT(test::PdfPageSizes(PrintedFiles()[1]), testing::Each(IsPaper(2970, 2100)));
}

TEST_F(PrinterOutput, DeliversNothingWhenAPageIsLost) {
  vlIni::Ini().WriteInteger(vlIni::ReportSection(), "CachePageCount"_t, 2);
  AddPages({"一"});
  // The turned paper begins a second job, so the pages of the first are complete when page 3 turns
  // out to be lost. Even so, that job must not be delivered.
  content_.SetOrientation(pqModel::TpqOrientation::kLandscape);
  AddPages({"二", "三"});
  files::Remove(content_.PageFileName(3));

  EXPECT_EQ(test::FailureOf([&] { Print(); }), "打印页面3出错,指定的文件不存在或者是格式不正确。");
  EXPECT_THAT(PrintedFiles(), IsEmpty());
  EXPECT_EQ(desktop_.Seen().progressWindowsShown, 0);

  // A lost page does no harm to a selection without it.
  setup_->SetPages("2");
  Print();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"二\n"}}));
}

// Plays the generator of `pageCount` pages, which stores each page that the sink leaves, and fails
// as it comes to page `failing`, if any. The total of page 2 is final only once page 3 has been
// laid out, and so page 2 and those after it wait for the end.
class PagesThatWait : public PrinterOutput {
 protected:
  std::optional<Printout> PrintWhileGenerating(int pageCount, int failing = 0) {
    content_.Print.AutoCalLineCount = true;
    content_.TotalPages = pageCount;
    // The amount still reads 1.00 here, so a page 2 that was printed without waiting would show
    // the wrong value.
    content_.MacroValues = {{"^金额"_t, "1.00"_t}, {"`总页码"_t, {}}};
    content_.ValuePages = {2};
    TpqPrinterOutput output(content_, *setup_);
    return output.ExecuteWhileGenerating([&](const auto& sink) {
      for (int page = 1; page <= pageCount; ++page) {
        if (page == failing) throw std::runtime_error("生成失败");
        if (page == 3) content_.MacroValues["^金额"_t] = "99.50"_t;
        test::AddLines(content_, {{"页" + std::to_string(page), "^金额", "`总页码"}});
        // A page that the sink does not take has to be stored before ClearLines empties the
        // content.
        if (!sink(page)) content_.StorePage(page);
        content_.ClearLines();
      }
    });
  }
};

TEST_F(PagesThatWait, AreStoredFromTheFirstOneThatWaits) {
  const std::optional<Printout> printout = PrintWhileGenerating(4);

  ASSERT_TRUE(printout.has_value());
  EXPECT_EQ(printout->pages, 4);
  EXPECT_EQ(
      PrintedTexts(),
      (JobTexts{{"页1 第1/4页\n", "页2 99.50 第2/4页\n", "页3 第3/4页\n", "页4 99.50 第4/4页\n"}}));
  // Page 1 went straight to the print and was not stored, so the content does not hold it.
  for (const int page : {1, 2, 3, 4}) EXPECT_EQ(content_.HoldsPage(page), page >= 2) << page;
  // Read back, a page that waited shows its final values.
  EXPECT_EQ(test::PageTexts(content_, 2), (test::CellTexts{{"页2", "99.50", "第2/4页"}}));
}

// Before the first page that waits, after it, at the last page; on the drawer's threads and, from
// 200 pages, on the painters. The pages drawn so far go nowhere, and the next print is whole.
TEST_F(PagesThatWait, DeliverNothingWhenTheGenerationFailsOnTheWay) {
  vlIni::Ini().WriteInteger(vlIni::ReportSection(), "CachePageCount"_t, 2);
  for (const auto& [pageCount, failing] : {std::pair{4, 2}, {4, 3}, {4, 4}, {250, 3}, {250, 240}}) {
    SCOPED_TRACE(testing::Message() << failing << " of " << pageCount);
    // Drops what the round before has stored, so that each one starts empty.
    content_.Clear();
    EXPECT_EQ(test::FailureOf([&] { PrintWhileGenerating(pageCount, failing); }), "生成失败");
    EXPECT_THAT(PrintedFiles(), IsEmpty());
    // Looks into the folder itself, so a leftover of any other name would be noticed too.
    EXPECT_THAT(files::List(test::PrintFolder()), IsEmpty());
  }
  content_.Clear();
  ASSERT_TRUE(PrintWhileGenerating(4).has_value());
  EXPECT_EQ(
      PrintedTexts(),
      (JobTexts{{"页1 第1/4页\n", "页2 99.50 第2/4页\n", "页3 第3/4页\n", "页4 99.50 第4/4页\n"}}));
}

TEST_F(PrinterOutput, ScalesALandscapePageToTheTurnedPaper) {
  content_.SetOrientation(pqModel::TpqOrientation::kLandscape);
  AddPage({{"左", "", "", "", "", "", "", "", "右"}});
  Print();
  setup_->SetScalePaper(11);  // A5
  setup_->SetScaleWidth(1480);
  setup_->SetScaleHeight(2100);
  Print();

  const auto jobs = PrintedFiles();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_THAT(test::PdfPageSizes(jobs[1]), ElementsAre(IsPaper(2100, 1480)));
  // The page is 2970 × 2100 and the turned paper 2100 × 1480, with ratios of 0.7071 and 0.7048.
  // The smaller one, 148 / 210, applies, so that the whole page fits.
  EXPECT_NEAR(test::RenderPdfPage(jobs[1]).InkBounds().right,
              test::RenderPdfPage(jobs[0]).InkBounds().right * 148. / 210, 3);
}

TEST_F(PrinterOutput, NeverCutsAContinuousBill) {
  content_.Print.OnePage = true;
  content_.Page.PaperName = pqModel::CustomPaperName();
  // Far too short for 201 lines, yet each print has to come out as one page and leave this height
  // as it was.
  content_.Page.PaperHeight = 1000;
  test::CellTexts lines(200, {"货"});
  lines.push_back({"完"});
  AddPage(lines);
  Print();
  ASSERT_TRUE(PrintCurrentPage(content_));

  ASSERT_EQ(PrintedFiles().size(), 2u);
  for (const auto& pages : PrintedTexts()) {
    EXPECT_THAT(pages, ElementsAre(testing::EndsWith("货\n完\n")));
  }
  EXPECT_EQ(content_.Page.PaperHeight, 1000);
}

// The largest admitted is an A4 page scanned at 600 dots per inch.
TEST_F(PrinterOutput, PrintsALargePictureAndNamesOneTooLarge) {
  const Path scan = test::Installation() / "scan.bmp";
  test::SavePicture(scan, {4960, 7016});
  const Path tooLarge = test::Installation() / "huge.bmp";
  test::SavePicture(tooLarge, {16, 16});
  Bytes header = files::Read(tooLarge);
  // A BMP keeps its width and height as two four-byte numbers, lowest byte first, from offset 18:
  // 0x1771 is 6001. The pixels remain those of a 16 × 16 picture, so the refusal rests on the
  // header. The length 8 is given because the literal contains zeros.
  header.replace(18, 8, Bytes("\x71\x17\0\0\x70\x17\0\0", 8));  // 6001 × 6000
  files::ReplaceAtomically(tooLarge, header);

  content_.ClearLines();
  test::AddLines(content_, {{"扫描件"}});
  content_.GetCellAt(0, 0).SetBmpPath("scan.bmp"_t);
  content_.StorePage(++content_.TotalPages);
  Print();
  ASSERT_EQ(PrintedFiles().size(), 1u);
  EXPECT_EQ(test::PdfPictureCount(PrintedFiles()[0]), 1);

  content_.GetCellAt(0, 0).SetBmpPath("huge.bmp"_t);
  // Replaces page 1 in place, so the report still has a single page.
  content_.StorePage(1, pqModel::StoreAs::kReplacement);
  EXPECT_EQ(test::FailureOf([&] { Print(); }), "无法读取图片 " + tooLarge.native() + "：图片太大");
  EXPECT_EQ(PrintedFiles().size(), 1u);
}

}  // namespace
}  // namespace pq::pqOutput
