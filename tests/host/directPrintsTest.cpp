// A print without the dialog draws each page as it is generated and keeps none of them, unless the
// host's hook made them; whatever reads the pages afterwards sees them as they were printed.
#include <gmock/gmock.h>

#include "host/builtLibrary.h"
#include "platform/files/files.h"

namespace pq::test {
namespace {

using testing::IsEmpty;

constexpr int kRows = 40;  // 20 pages.

// Every page beyond the first would be written to the store's file.
void KeepOnePageInMemory() {
  const Path settings = Path(std::getenv("XDG_CONFIG_HOME")) / "pq/registry.ini";
  files::MakeFolder(settings.parent_path());
  files::ReplaceAtomically(settings, "[Software\\Merid\\Vorel\\Report]\nCachePageCount=1\n");
}

Path StoreFolder() { return Installation() / "data/temp"; }

std::vector<Path> Stored() {
  return files::IsFolder(StoreFolder()) ? files::List(StoreFolder()) : std::vector<Path>{};
}

TEST(DirectPrints, StoreNoPageAndTheNextReadersGenerateThemAgain) {
  KeepOnePageInMemory();
  const auto report = NewBillReport();
  LoadBill(*report, "D1", kRows);
  report->Print();
  ASSERT_EQ(LastError(*report), "");
  EXPECT_THAT(Stored(), IsEmpty());
  EXPECT_EQ(report->GetPrintedPageCount(), kRows / 2);

  report->Print();
  report->PrintContent();
  const JobTexts jobs = PrintedTexts();
  ASSERT_EQ(jobs.size(), 3u);
  ASSERT_EQ(jobs[0].size(), size_t{kRows / 2});
  EXPECT_EQ(jobs[0].back(), "销售单 D1\n货39\n货40\n");
  EXPECT_EQ(jobs[1], jobs[0]);
  EXPECT_EQ(jobs[2], jobs[0]);
}

// Generating again would call the hook again: its pages are kept, and printed from the store.
TEST(DirectPrints, KeepThePagesThatTheHostsHookMade) {
  KeepOnePageInMemory();
  const auto report = NewBillReport();
  int calls = 0;
  report->SetExpandCallback({[](void* count, IpqReport*) { ++*static_cast<int*>(count); }, &calls});
  LoadBill(*report, "H1", kRows);
  report->Print();
  ASSERT_EQ(LastError(*report), "");
  EXPECT_THAT(Stored(), testing::SizeIs(1));

  report->PrintContent();
  EXPECT_EQ(calls, 1);
  const JobTexts jobs = PrintedTexts();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].size(), size_t{kRows / 2});
  EXPECT_EQ(jobs[1], jobs[0]);
}

}  // namespace
}  // namespace pq::test
