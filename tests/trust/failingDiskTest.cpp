// Makes each change again and again, while each of its file operations fails in turn.
#include "trust/failingDisk.h"

#include <gmock/gmock.h>

#include <set>

#include "foundation/vlIni.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "trust/changes.h"

namespace pq::test {
namespace {

namespace fs = std::filesystem;

// All but the log and the jobs, which Change::look reads.
std::set<Path> FilesLying() {
  std::set<Path> found;
  for (const Path& folder : {Installation(), Sandbox() / "user-config", TemporaryFolder()}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() != ".elf") found.insert(entry);
    }
  }
  return found;
}

Change ArrangeAfresh(Change (*arrange)()) {
  StartAfresh();
  vlIni::TvlIni();  // Makes its key, as each process does once.
  return arrange();
}

struct Outcome {
  bool wasTold = false;
  std::string failedOperation;

  bool MetNoFault() const { return !wasTold && failedOperation.empty(); }
};

Outcome MakeOnFailingDisk(const Change& change, Fault fault, int step) {
  const FailingDisk disk(fault, step);
  try {
    change.make();
    return {false, disk.FailedOperation()};
  } catch (const std::exception&) {
    return {true, disk.FailedOperation()};
  }
}

// What a failure may leave: the first things changed and the others, at least one, as they were.
std::vector<Stored> Unfinished(Stored before, const Stored& after) {
  std::vector<Stored> states;
  for (size_t thing = 0; thing < before.size(); ++thing) {
    states.push_back(before);
    before[thing] = after[thing];
  }
  return states;
}

class FailingDisks : public testing::TestWithParam<NamedChange> {
 protected:
  FailingDisks() {
    FailingDisk::AttachSqlite();
    setenv("TMPDIR", TemporaryFolder().c_str(), 1);
  }

  void LearnOnSoundDisk() {
    {
      const Change change = ArrangeAfresh(GetParam().arrange);
      before_ = change.look();
      change.make();
      after_ = change.look();
    }
    filesAfter_ = FilesLying();
  }

  Outcome TryAndCheck(Fault fault, int step) {
    Change change = ArrangeAfresh(GetParam().arrange);
    const Outcome outcome = MakeOnFailingDisk(change, fault, step);
    SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault) << " at step " << step
                                    << ": " << outcome.failedOperation);
    if (outcome.wasTold) {
      EXPECT_THAT(change.look(), testing::AnyOfArray(Unfinished(before_, after_)));
      EXPECT_NO_THROW(change.make());
    }
    // A failure may go untold only where it did no harm, as with the log.
    EXPECT_EQ(change.look(), after_);
    change = {};
    if (!outcome.failedOperation.starts_with("remove")) {
      EXPECT_EQ(FilesLying(), filesAfter_);
    }
    return outcome;
  }

  ScriptedDesktop desktop_;
  Stored before_;
  Stored after_;
  std::set<Path> filesAfter_;
};

TEST_P(FailingDisks, CallerIsToldAndNothingIsLostOrLeftOver) {
  LearnOnSoundDisk();
  ASSERT_NE(before_, after_);
  for (const Fault fault : {Fault::kOnce, Fault::kDiskFull, Fault::kSizeLimit}) {
    int failuresTold = 0;
    for (int step = 0; !HasFailure(); ++step) {
      const Outcome outcome = TryAndCheck(fault, step);
      if (outcome.MetNoFault()) break;
      failuresTold += outcome.wasTold;
    }
    if (HasFailure()) return;
    EXPECT_GT(failuresTold, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(, FailingDisks, testing::ValuesIn(AllChanges()),
                         [](const auto& change) { return change.param.name; });

// Nothing can be put back then, as after a crash.
TEST(VanishingDisk, NeverLeavesDataFilesOfTwoBills) {
  const ScriptedDesktop desktop;
  for (int step = 0;; ++step) {
    const Change change = ArrangeAfresh(SaveDataFiles);
    const Stored before = change.look();
    const Outcome outcome = MakeOnFailingDisk(change, Fault::kDiskGone, step);
    const Stored left = change.look();
    change.make();
    EXPECT_THAT(left, testing::AnyOf(before, change.look())) << step;
    if (outcome.MetNoFault()) break;
  }
}

}  // namespace
}  // namespace pq::test
