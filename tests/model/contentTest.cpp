/*
 * Stores pages in a TpqContent and reads them back, to check which pages it holds, where they lie
 * and what their deferred totals become. StorePages fills a content page by page, and the tests
 * then read pages out of order through PageTexts, RestorePage or LoadPage. Two pages fit the
 * cache, so tests with three or more pages also go through the file. Totals are stored as macro
 * texts and filled in on reading, so MacroValues and ValuePages may be set after the pages are
 * stored.
 */
#include <gmock/gmock.h>

#include "base/pqUtils.h"
#include "foundation/vlIni.h"
#include "platform/files/files.h"
#include "support/scriptedDesktop.h"
#include "support/styles.h"

namespace pq::pqModel {
namespace {

using test::CellTexts;
using test::PageTexts;
using testing::ElementsAre;
using testing::IsEmpty;

class Content : public testing::Test {
 protected:
  Content() { vlIni::Ini().WriteInteger(vlIni::ReportSection(), "CachePageCount"_t, 2); }

  // Each page begins with a line that holds `name` and its number.
  static void StorePages(TpqContent& content, const std::string& name, int count,
                         const CellTexts& furtherLines = {}) {
    for (int page = 1; page <= count; ++page) {
      test::AddLines(content, {{name + std::to_string(page)}});
      test::AddLines(content, furtherLines);
      content.StorePage(page);
      // Storing leaves the lines in the content; without this, page 2 would begin with the lines
      // of page 1.
      content.ClearLines();
    }
    content.TotalPages = count;
  }

  TpqContent content_;
};

TEST_F(Content, SpillsLaterPagesToAFolderOfItsOwn) {
  StorePages(content_, "甲", 4);
  EXPECT_THAT(files::List(content_.PageFileName(3).parent_path()), ElementsAre("pages.tmp"));
  {
    // Both contents have a spilled page at the same time, and this one ends with the block.
    // Neither its pages nor its end may disturb the file of content_.
    TpqContent other;
    StorePages(other, "乙", 3);
    EXPECT_EQ(PageTexts(other, 3), CellTexts{{"乙3"}});
  }
  // The order jumps between pages in the file and pages in the cache.
  for (const int page : {3, 1, 4, 2}) {
    EXPECT_EQ(PageTexts(content_, page), CellTexts{{"甲" + std::to_string(page)}});
  }
  content_.Clear();
  EXPECT_THAT(files::List(pqUtils::TempDir()), IsEmpty());
  EXPECT_THROW(content_.RestorePage(1), EMissingPage);
}

TEST_F(Content, KeepsACorrectedPageAndTheZoom) {
  StorePages(content_, "页", 3);
  content_.ReportScale = 150;
  for (const int page : {1, 3}) {
    // Page 1 is replaced in the cache and page 3 in the file. Reading page 2 in between makes the
    // corrected page come back from the store rather than from the lines still loaded.
    content_.RestorePage(page);
    content_.GetCellAt(0, 0).SetText("改"_t);
    content_.StorePage(page, StoreAs::kReplacement);
    EXPECT_EQ(PageTexts(content_, 2), CellTexts{{"页2"}});
    EXPECT_EQ(PageTexts(content_, page), CellTexts{{"改"}});
  }
  EXPECT_EQ(content_.ReportScale, 150);
  EXPECT_EQ(content_.StoredPageCount(), 3);
  // One line of 16 pixels between two margins of 76; the zoom of 150 does not enter into it.
  EXPECT_EQ(content_.ContentHeight(), 76 + 16 + 76);
}

TEST_F(Content, RefusesPagesOutOfOrder) {
  EXPECT_THROW(content_.StorePage(0), EAssertionFailed);
  EXPECT_THROW(content_.StorePage(1, StoreAs::kReplacement), EAssertionFailed);
  // The first page stored need not be page 1, but once it is page 2 nothing can be put before it,
  // not even as a replacement.
  content_.StorePage(2);
  EXPECT_THROW(content_.StorePage(1), EAssertionFailed);
  EXPECT_THROW(content_.StorePage(1, StoreAs::kReplacement), EAssertionFailed);
}

// As a print stores them from the first page that waits for the values of a later one.
TEST_F(Content, HoldsTheLaterPagesAloneAndKnowsThatOthersAreMissing) {
  content_.TotalPages = 4;
  for (const int page : {2, 3, 4}) {
    test::AddLines(content_, {{"页" + std::to_string(page)}});
    content_.StorePage(page);
    content_.ClearLines();
  }
  EXPECT_FALSE(content_.HoldsPage(1));
  EXPECT_TRUE(content_.HoldsPage(3));
  EXPECT_FALSE(content_.HoldsAllPages());
  EXPECT_THROW(content_.RestorePage(1), EMissingPage);
  for (const int page : {4, 2, 3}) {
    EXPECT_EQ(PageTexts(content_, page), CellTexts{{"页" + std::to_string(page)}});
  }
  // A page stored again is not counted again.
  for (const int page : {2, 4}) {
    content_.RestorePage(page);
    content_.StorePage(page, StoreAs::kReplacement);
  }
  // Pages 2 to 4 are three pages and meet a total of three, provided that the two replacements
  // left the count alone.
  content_.TotalPages = 3;
  EXPECT_TRUE(content_.HoldsAllPages());
}

TEST_F(Content, AMissingPageIsAFailure) {
  test::ScriptedDesktop desktop;
  StorePages(content_, "页", 3);
  // Page 3 is in the file and page 1 in the cache, so only page 3 is lost. RestorePage throws,
  // whereas LoadPage reports the failure to the user, returns false and leaves page 1 loaded.
  files::Remove(content_.PageFileName(3));
  ASSERT_TRUE(content_.LoadPage(1));

  EXPECT_THROW(content_.RestorePage(3), EMissingPage);
  EXPECT_FALSE(content_.LoadPage(3));
  EXPECT_THAT(desktop.Messages(), ElementsAre("第 3 页不能显示，请检查报表设计"));
  EXPECT_EQ(test::TextsOf(content_), CellTexts{{"页1"}});
}

TEST_F(Content, ShowsADeferredTotalOnTheLastPageAndThoseListed) {
  content_.Print.AutoCalLineCount = true;
  // StartPage is added to both numbers: page 1 of 4 reads 5 of 8, and page 4 reads 8 of 8.
  content_.Print.StartPage = 4;
  StorePages(content_, "页", 4, {{"^金额", "`总页码", "`总页", "^别的"}});
  // The page macros have no value here because they are worked out for each page. "^别的" is not
  // listed and so stays as it was stored.
  content_.MacroValues = {{"^金额"_t, "99.50"_t}, {"`总页码"_t, {}}, {"`总页"_t, {}}};
  content_.ValuePages = {1};

  EXPECT_THAT(PageTexts(content_, 1)[1], ElementsAre("99.50", "第5/8页", "共8页", "^别的"));
  EXPECT_THAT(PageTexts(content_, 2)[1], ElementsAre("", "第6/8页", "共8页", "^别的"));
  EXPECT_THAT(PageTexts(content_, 4)[1], ElementsAre("99.50", "第8/8页", "共8页", "^别的"));
}

TEST_F(Content, FinishesAPageAsItWouldReadBackOnceItsValuesAreFinal) {
  content_.Print.AutoCalLineCount = true;
  content_.TotalPages = 4;
  content_.MacroValues = {{"^金额"_t, "99.50"_t}, {"`总页码"_t, {}}};
  content_.ValuePages = {1, 3};
  const CellTexts asStored{{"^金额", "`总页码"}};
  std::vector<CellTexts> finished;
  for (int page = 1; page <= content_.TotalPages; ++page) {
    test::AddLines(content_, asStored);
    content_.StorePage(page);
    // Pages 1 and 3 are listed in ValuePages and are refused; page 2 shows no total and page 4 is
    // the last, so both can be finished at once.
    finished.push_back(content_.FinishPage(page) ? test::TextsOf(content_) : CellTexts{});
    content_.ClearLines();
  }
  EXPECT_EQ(finished[0], CellTexts{});
  EXPECT_EQ(finished[1], (CellTexts{{"", "第2/4页"}}));
  EXPECT_EQ(finished[2], CellTexts{});
  EXPECT_EQ(finished[3], (CellTexts{{"99.50", "第4/4页"}}));
  EXPECT_EQ(finished[1], PageTexts(content_, 2));
  EXPECT_EQ(finished[3], PageTexts(content_, 4));
}

TEST_F(Content, DropsTheLineOfATotalThatIsNotShown) {
  content_.Print.SetRemoveEmptyLines(true);
  StorePages(content_, "页", 2, {{"合计", "^金额"}, {"签字"}});
  content_.MacroValues = {{"^金额"_t, "99.50"_t}};

  // Page 1 is neither the last nor listed, so its total is empty and the whole line goes, label
  // included. The line below closes the gap: 76 + 16 = 92.
  EXPECT_EQ(PageTexts(content_, 1), (CellTexts{{"页1"}, {"签字"}}));
  EXPECT_EQ(content_.LastLine().Top(), 92);
  EXPECT_EQ(PageTexts(content_, 2), (CellTexts{{"页2"}, {"合计", "99.50"}, {"签字"}}));
}

}  // namespace
}  // namespace pq::pqModel
