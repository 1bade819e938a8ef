/*
 * Puts one database under several processes: two that save styles at once, and one that the system
 * kills part way through a save or a compaction. Child processes do the work and report by exit
 * status, then the parent opens a store of its own and compares what it finds.
 */
#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/text/numbers.h"
#include "store/storeSupport.h"
#include "support/childProcess.h"

namespace pq::pqStore {
namespace {

using test::StartProcess;
using test::StatusOf;

// The system kills the process at its first write beyond `size` bytes of any file.
bool DiesWritingBeyond(rlim_t size, const auto& work) {
  const int status = StatusOf(StartProcess([&] {
    const rlimit limit{size, size};
    // Keeps the many expected kills from leaving core files.
    prctl(PR_SET_DUMPABLE, 0);
    // An ignored SIGXFSZ would only make the write fail, and the child would live on.
    signal(SIGXFSZ, SIG_DFL);
    setrlimit(RLIMIT_FSIZE, &limit);
    work();
  }));
  EXPECT_TRUE(status == 0 || WIFSIGNALED(status));
  return WIFSIGNALED(status);
}

TEST(StoreProcesses, SaveAtTheSameTime) {
  constexpr int kStylesEach = 15;
  const auto saver = [](int firstIndex) {
    return StartProcess([=] {
      TpqDAOStore store;
      store.SaveStyle("A"_t, 0, {}, "basic");
      for (int index = firstIndex; index < firstIndex + kStylesEach; ++index) {
        store.SaveStyle("A"_t, index, {}, IntText(index).Gbk());
        store.LoadStyle("A"_t, 0);
      }
    });
  };
  // The list starts both children before the first wait, so they overlap, saving indexes 1 to 15
  // and 16 to 30.
  for (const pid_t process : {saver(1), saver(1 + kStylesEach)}) EXPECT_EQ(StatusOf(process), 0);

  TpqDAOStore store;
  store.TrackSelectedStyle = false;
  EXPECT_EQ(store.GetTemplateList().size(), 1u);
  for (int index = 1; index <= 2 * kStylesEach; ++index) {
    EXPECT_EQ(store.LoadStyle("A"_t, index), IntText(index).Gbk());
  }
}

TEST(StoreProcesses, OneKilledWhileSavingOrCompactingLeavesAWholeStyle) {
  constexpr rlim_t kStep = 12'000;
  const Bytes oldStyle = LargeStyle(30'000);
  const Bytes newStyle = LargeStyle(90'000);
  const auto stored = [] { return TpqDAOStore().LoadStyle("A"_t, 0); };
  TpqDAOStore().SaveStyle("A"_t, 0, {}, oldStyle);

  rlim_t size = kStep;
  for (; DiesWritingBeyond(size, [&] { TpqDAOStore().SaveStyle("A"_t, 0, {}, newStyle); });
       size += kStep) {
    ASSERT_TRUE(stored() == oldStyle) << size;
  }
  // The new style does not compress, so the loop must reach at least 96,000, after seven or more
  // kills.
  EXPECT_GT(size, newStyle.size());

  for (size = kStep; DiesWritingBeyond(size, [] { TpqDAOStore().CompactDatabase(); });
       size += kStep) {
    ASSERT_TRUE(stored() == newStyle) << size;
  }
  EXPECT_TRUE(stored() == newStyle);
}

}  // namespace
}  // namespace pq::pqStore
