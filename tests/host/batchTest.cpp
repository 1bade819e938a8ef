/*
 * Prints batches of bills through the built library and checks the files that come out.
 * BeginBatchPrint opens a batch, each document loaded after it joins the batch, and EndBatchPrint
 * releases it to a worker, which prints while the caller goes on. A test therefore calls
 * WaitForBatch, or lets the host process exit, before it judges the output. Documents are numbered
 * N0, N1 and so on, so that a lost or swapped one shows in the text.
 */
#include <gmock/gmock.h>

#include <thread>

#include "host/builtLibrary.h"
#include "platform/files/files.h"
#include "platform/registry/hiveFile.h"
#include "support/failure.h"
#include "support/pdf.h"

namespace pq::test {
namespace {

using testing::HasSubstr;

constexpr int kDocuments = 200;

// The report that starts the worker is released at once.
void StartBatch(int documents) {
  const auto report = NewBillReport();
  ASSERT_TRUE(report->BeginBatchPrint());
  for (int number = 0; number < documents; ++number) {
    // The exported function takes no report, so the batch opened above has to collect documents
    // from outside its own report.
    ASSERT_EQ(EXPORTED(VorelLoadData)(BillJson("N" + std::to_string(number), 1).c_str(), 0), 0);
  }
  ASSERT_THAT(PrintedFiles(), testing::IsEmpty());
  report->EndBatchPrint();
}

// Checks only the jobs that came: a shortened batch passes, and so does an empty list. A test that
// needs a count checks it itself.
void ExpectFirstDocumentsInOrder(const JobTexts& jobs) {
  for (size_t number = 0; number < jobs.size(); ++number) {
    ASSERT_THAT(jobs[number],
                testing::ElementsAre("销售单 N" + std::to_string(number) + "\n货1\n"));
  }
}

TEST(Batch, PrintsEveryDocumentInOrderWhileTheHostGoesOn) {
  StartBatch(kDocuments);
  // Each of these renews the process's printer, and none may reach the worker's.
  for (int i = 0; i < 20; ++i) {
    const auto other = NewReport();
    IpqTemplateIntf* style = nullptr;
    other->OpenTemplate("销售单"_t.Gbk().c_str(), &style);
    // The bills in the batch have one page each, so a choice of page 9 that leaked to the worker
    // would make them fail.
    SetupOf(*other)->SetPages("9");
  }
  WaitForBatch(*NewReport());

  const JobTexts jobs = PrintedTexts();
  EXPECT_EQ(jobs.size(), size_t{kDocuments});
  ExpectFirstDocumentsInOrder(jobs);
}

TEST(Batch, StopsAtABadDocumentAndMakesRoomForTheNext) {
  const auto report = NewBillReport();
  EXPECT_EQ(FailureOf([&] { report->EndBatchPrint(); }), "批量打印未开始");
  ASSERT_TRUE(report->BeginBatchPrint());
  LoadBill(*report, "N0", 1);
  report->LoadData(WideText(u"{}"), 0, true);
  // Follows the bad document in the same batch and must not come out. The 2 files below are N0
  // and, from the next batch, N1.
  LoadBill(*report, "never", 1);
  report->EndBatchPrint();

  WaitForBatch(*report);
  EXPECT_THAT(LogText(), HasSubstr("没有指定报表名称"));
  LoadBill(*report, "N1", 1);
  report->EndBatchPrint();
  WaitForBatch(*report);

  EXPECT_EQ(PrintedFiles().size(), 2u);
  ExpectFirstDocumentsInOrder(PrintedTexts());
}

// Those that spill over from memory, as those of a single print, also where the batch fails.
TEST(Batch, RemovesThePagesOfItsBillsWhenItEnds) {
  registry::HiveFile settings("");
  settings.SetValue("Software\\Merid\\Vorel\\Report"_t, "CachePageCount"_t, int32_t{1});
  const Path config = std::getenv("XDG_CONFIG_HOME");
  files::MakeFolder(config / "pq");
  files::ReplaceAtomically(config / "pq/registry.ini", settings.Content());
  const auto report = NewBillReport();
  ASSERT_TRUE(report->BeginBatchPrint());
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    LoadBill(*report, "N0", 2);
    // At two rows a page this makes three pages, more than the one that stays in memory.
    LoadBill(*report, "N1", 6);
    if (fails) report->LoadData(WideText(u"{}"), 0, true);
    report->EndBatchPrint();
    WaitForBatch(*report);  // Which opens the next.
    EXPECT_THAT(files::List(Installation() / "data/temp"), testing::IsEmpty());
  }
  EXPECT_EQ(PrintedFiles().size(), 4u);
}

TEST(Batch, LeavesOnlyWholeBillsWhenTheHostExits) {
  const auto exitInTheMiddle = [] {
    StartBatch(10 * kDocuments);
    while (PrintedFiles().empty()) std::this_thread::yield();
    dlclose(Library());
    std::exit(0);
  };
  EXPECT_EXIT(exitInTheMiddle(), testing::ExitedWithCode(0), "");

  const JobTexts jobs = PrintedTexts();
  // More than none, because the child waited for the first file; fewer than 2000, because the exit
  // must not wait for the whole batch.
  EXPECT_THAT(jobs.size(), testing::AllOf(testing::Gt(0u), testing::Lt(10u * kDocuments)));
  ExpectFirstDocumentsInOrder(jobs);
}

// The worker is then the first to use fonts and the printer, and to make their static objects.
TEST(Batch, SurvivesAHostThatExitsAtOnce) {
  const auto exitAtOnce = [] {
    StartBatch(5);
    std::exit(0);
  };
  EXPECT_EXIT(exitAtOnce(), testing::ExitedWithCode(0), "");
  ExpectFirstDocumentsInOrder(PrintedTexts());
}

}  // namespace
}  // namespace pq::test
