/*
 * Hands pages to a PageDrawer and checks which of its three functions ran, in what order and on
 * which thread. Record supplies those functions: they draw into a PDF in the sandbox and note each
 * step, and the tests read the notes once the print is over. Page supplies the content, refilled
 * for each page number. A drawer gets its pages through Add and ends with Finish; a failure, or
 * its destruction before Finish, leads to the abandon step instead.
 */
#include "output/pageDrawer.h"

#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "platform/canvas/pdfDocument.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/pdf.h"
#include "support/sandbox.h"
#include "support/styles.h"

namespace pq::pqOutput {
namespace {

using testing::ElementsAre;

// What the three functions of a drawer saw, in order, and on which thread. The pages go to a PDF.
struct Record {
  explicit Record(canvas::Painting drawnWith = canvas::Painting::kHere) : painting(drawnWith) {
    desktop::EnsureApplication();
  }

  // The returned function captures this, so a Record has to outlive its drawer; the tests declare
  // it first. With failingPage 0 nothing fails, since the count is at least 1 once a page has been
  // begun.
  PageDrawer::Draw Draw(int failingPage = 0) {
    return [this, failingPage](pqModel::TpqModel& page, const canvas::Recording* cells) {
      // Made with the first page and not in the constructor, so that the document belongs to the
      // thread that draws.
      if (!pdf) pdf.emplace(file, Text{}, canvas::TextColors::kAsGiven, painting);
      gathered.push_back(cells != nullptr);
      canvas::Canvas& canvas = pdf->NewPage({page.Page.PaperWidth, page.Page.PaperHeight});
      cells ? canvas.DrawRecording(*cells) : page.PrintPage(canvas);
      Note("页" + std::to_string(pdf->PageCount()));
      // Thrown after the note, so a failing page still appears in steps: Draw(2) leaves 页1 and 页2.
      if (pdf->PageCount() == failingPage) throw Exception("画不出"_t);
    };
  }
  PageDrawer::Step Step(std::string name) {
    return [this, name] {
      // Finishing needs a document, so a page must have been drawn before. Any other name drops
      // the document without Finish, and resetting does nothing if there is none.
      if (name == "finish") pdf->Finish();
      pdf.reset();  // On the thread that made it.
      Note(name);
    };
  }
  // Takes no lock: the steps of one print are expected on a single thread, and the tests read them
  // after the drawer has ended or its Finish has returned or thrown.
  void Note(const std::string& step) {
    steps.push_back(step);
    threads.push_back(std::this_thread::get_id());
  }

  const canvas::Painting painting;
  const Path file = test::Sandbox() / "drawn.pdf";
  std::optional<canvas::PdfDocument> pdf;
  std::vector<std::string> steps;
  std::vector<std::thread::id> threads;
  std::vector<bool> gathered;  // For each page, whether it came gathered.
};

// A content that holds the lines of one page, as the generator leaves it.
class Page {
 public:
  // One content serves for all pages, so a page that is drawn later cannot rely on finding its
  // lines still here.
  pqModel::TpqContent& Holding(int pageNo) {
    content_.ClearLines();
    test::AddLines(content_, {{"页" + std::to_string(pageNo)}});
    return content_;
  }

 private:
  pqModel::TpqContent content_;
};

TEST(PageDrawer, DrawsThePagesInOrderOnAThreadOfItsOwn) {
  Record record;
  Page page;
  {
    PageDrawer drawer(PageDrawer::Gathering::kOnThread, canvas::TextColors::kAsGiven, record.Draw(),
                      record.Step("finish"), record.Step("abandon"));
    for (int pageNo = 1; pageNo <= 5; ++pageNo) {
      drawer.Add(page.Holding(pageNo));
    }
    drawer.Finish();
  }
  EXPECT_THAT(record.steps, ElementsAre("页1", "页2", "页3", "页4", "页5", "finish"));
  // Page 1 is drawn on the drawer's thread as well, although it comes ungathered.
  EXPECT_NE(record.threads.front(), std::this_thread::get_id());
  EXPECT_THAT(record.threads, testing::Each(record.threads.front()));
  // The first page is handed over before the threads start.
  EXPECT_THAT(record.gathered, ElementsAre(false, true, true, true, true));
  EXPECT_THAT(test::PdfPageTexts(record.file),
              ElementsAre("页1\n", "页2\n", "页3\n", "页4\n", "页5\n"));
}

// So is every page where the drawer's threads do not pay, also into a document that paints on
// threads, as a long print's does; a failure abandons the print at once.
TEST(PageDrawer, APrintOfOnePageIsDrawnOnTheThreadThatHandsItOver) {
  using enum PageDrawer::Gathering;
  const std::tuple<PageDrawer::Gathering, int, int> cases[] = {
      {kOnThread, 1, 0}, {kOnThread, 1, 1}, {kHere, 3, 0}, {kHere, 3, 2}};
  for (const auto& [gathering, pages, failingPage] : cases) {
    Record record(gathering == kHere ? canvas::Painting::kOnThreads : canvas::Painting::kHere);
    Page page;
    PageDrawer drawer(gathering, canvas::TextColors::kAsGiven, record.Draw(failingPage),
                      record.Step("finish"), record.Step("abandon"));
    const std::string failure = test::FailureOf([&] {
      for (int pageNo = 1; pageNo <= pages; ++pageNo) drawer.Add(page.Holding(pageNo));
      drawer.Finish();
    });
    std::vector<std::string> steps;
    // The failing page counts as a step: three pages that fail at 2 give 页1, 页2, abandon.
    for (int pageNo = 1; pageNo <= (failingPage ? failingPage : pages); ++pageNo) {
      steps.push_back("页" + std::to_string(pageNo));
    }
    steps.push_back(failingPage ? "abandon" : "finish");
    EXPECT_EQ(failure, failingPage ? "画不出" : "(no failure)");
    EXPECT_EQ(record.steps, steps);
    EXPECT_THAT(record.threads, testing::Each(std::this_thread::get_id()));
  }
}

TEST(PageDrawer, AFailureStopsTheDrawingAndReachesTheCaller) {
  Record record;
  Page page;
  {
    PageDrawer drawer(PageDrawer::Gathering::kOnThread, canvas::TextColors::kAsGiven,
                      record.Draw(2), record.Step("finish"), record.Step("abandon"));
    // Some later page, or the end, learns of it.
    EXPECT_THROW(
        {
          for (int pageNo = 1; pageNo <= 1000; ++pageNo) drawer.Add(page.Holding(pageNo));
          drawer.Finish();
        },
        Exception);
  }
  // Page 3 is not drawn, even if later pages were handed over before the failure was noticed.
  EXPECT_THAT(record.steps, ElementsAre("页1", "页2", "abandon"));
}

TEST(PageDrawer, APageWhoseCellsCannotBeGatheredFailsThePrint) {
  const Path damaged = test::Installation() / "damaged.png";
  files::ReplaceAtomically(damaged, "不是图片");
  Record record;
  Page page;
  const std::string failure = test::FailureOf([&] {
    PageDrawer drawer(PageDrawer::Gathering::kOnThread, canvas::TextColors::kAsGiven, record.Draw(),
                      record.Step("finish"), record.Step("abandon"));
    for (int pageNo = 1; pageNo <= 1000; ++pageNo) {
      pqModel::TpqContent& content = page.Holding(pageNo);
      // By page 3 the threads have started, so its cells are gathered, and that is where the
      // picture has to be read.
      if (pageNo == 3) content.GetCellAt(0, 0).SetBmpPath("damaged.png"_t);
      drawer.Add(content);
    }
    drawer.Finish();
  });
  EXPECT_THAT(failure, testing::StartsWith("无法读取图片 " + damaged.native()));
  // Gathering may run ahead of drawing, so the failure can arrive before page 1 or 2 has been
  // drawn. The abandon step is the one that is certain.
  EXPECT_THAT(record.steps, testing::IsSubsetOf({"页1", "页2", "abandon"}));
  EXPECT_THAT(record.steps, testing::Contains("abandon"));
}

// As when the generation fails: with one page nothing has started, with more the threads stop.
TEST(PageDrawer, ADrawerLeftUnfinishedAbandonsThePrint) {
  for (const int pages : {1, 5}) {
    Record record;
    Page page;
    {
      PageDrawer drawer(PageDrawer::Gathering::kOnThread, canvas::TextColors::kAsGiven,
                        record.Draw(), record.Step("finish"), record.Step("abandon"));
      for (int pageNo = 1; pageNo <= pages; ++pageNo) drawer.Add(page.Holding(pageNo));
    }
    // Calling back() on an empty vector is undefined, hence an ASSERT that ends the test.
    ASSERT_FALSE(record.steps.empty()) << pages;
    EXPECT_EQ(record.steps.back(), "abandon") << pages;
    EXPECT_THAT(std::ranges::count(record.steps, "abandon"), 1) << pages;
    EXPECT_THAT(std::ranges::count(record.steps, "finish"), 0) << pages;
  }
}

TEST(PageDrawer, AFailingFinishIsAFailureToo) {
  Record record;
  // No page is added, so Record has no document. The finish function throws at once, and the
  // abandon step still has to follow.
  PageDrawer drawer(
      PageDrawer::Gathering::kOnThread, canvas::TextColors::kAsGiven, record.Draw(),
      [] { throw Exception("没有打印"_t); }, record.Step("abandon"));
  EXPECT_THROW(drawer.Finish(), Exception);
  EXPECT_THAT(record.steps, ElementsAre("abandon"));
}

}  // namespace
}  // namespace pq::pqOutput
