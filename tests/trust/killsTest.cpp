// Kills a process before each file operation of a print or an export, and sees that the next
// process prints or exports as if nothing had happened, and leaves nothing of the killed one.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "base/pqUtils.h"
#include "platform/files/files.h"
#include "support/reportHost.h"
#include "support/sandbox.h"
#include "trust/changes.h"

namespace pq::test {
namespace {

namespace fs = std::filesystem;

// Kills its process before operation number `step`, counted from 0, as a user who ends the host
// in the middle of a print would.
class KillingDisk final : private files::FileSystem {
 public:
  explicit KillingDisk(int step) : stepsLeft_(step) {}

 private:
  void Count() {
    if (stepsLeft_-- == 0) kill(getpid(), SIGKILL);
  }
  Bytes Read(const Path& file) override {
    Count();
    return real_.Read(file);
  }
  void Write(const Path& file, ByteView content, files::Durability durability) override {
    Count();
    real_.Write(file, content, durability);
  }
  void Append(const Path& file, ByteView preamble, ByteView content) override {
    Count();
    real_.Append(file, preamble, content);
  }
  void Rename(const Path& from, const Path& to) override {
    Count();
    real_.Rename(from, to);
  }
  void Remove(const Path& path) override {
    Count();
    real_.Remove(path);
  }
  void MakeFolder(const Path& folder) override {
    Count();
    real_.MakeFolder(folder);
  }

  int stepsLeft_;
  files::FileSystem& real_ = files::Current();
  const files::ScopedFileSystem inCharge_{*this};
};

enum class Ending { kKilled, kDone, kFailed };

// Each run is a process of its own, as the host's would be.
Ending RunInProcess(Change (*arrange)(), std::optional<int> killedAtStep) {
  const pid_t process = fork();
  if (process == 0) {
    int status = EXIT_FAILURE;
    try {
      const Change change = arrange();
      std::optional<KillingDisk> disk;
      if (killedAtStep) disk.emplace(*killedAtStep);
      change.make();
      status = EXIT_SUCCESS;
    } catch (const std::exception& error) {
      fprintf(stderr, "%s\n", error.what());
    }
    _exit(status);
  }
  int status = 0;
  waitpid(process, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ending::kKilled;
  return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS ? Ending::kDone : Ending::kFailed;
}

// Drafts, spilled pages and job files; none stays once a run is over.
std::vector<Path> Leftovers() {
  std::vector<Path> found;
  for (const Path& folder :
       {Installation(), PrintFolder(), TemporaryFolder(), Sandbox() / "user-config"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      const std::string name = entry.path().filename();
      const bool isSpilled = entry.path().parent_path() == pqUtils::TempDir().parent_path();
      const bool isJob = folder == TemporaryFolder() && name.starts_with("pq-");
      if (name.starts_with(".") || isSpilled || isJob) found.push_back(entry.path());
    }
  }
  return found;
}

std::set<Path> Jobs() {
  const std::vector<Path> jobs = PrintedFiles();
  return {jobs.begin(), jobs.end()};
}

// The export's file, or the texts of the job that a run printed.
std::string OutcomeSince(const std::set<Path>& formerJobs, const Path& exported) {
  if (!exported.empty()) return files::IsFile(exported) ? files::Read(exported) : "none";
  const std::vector<Path> jobs = PrintedFiles();
  const JobTexts pages = PrintedTexts();
  std::string texts;
  for (size_t job = 0; job < jobs.size(); ++job) {
    if (formerJobs.contains(jobs[job])) continue;
    for (const std::string& page : pages.at(job)) texts += page + "|";
    texts += "end ";
  }
  return texts;
}

struct KilledChange {
  const char* name;
  const char* exported;  // In the data folder; none for a print.
};

Change (*ArrangerOf(const std::string& name))() {
  for (const NamedChange& change : AllChanges()) {
    if (change.name == name) return change.arrange;
  }
  throw std::invalid_argument(name);
}

class Kills : public testing::TestWithParam<KilledChange> {
 protected:
  Kills() { setenv("TMPDIR", TemporaryFolder().c_str(), 1); }

  Path Exported() const {
    return GetParam().exported[0] ? pqUtils::DataDir() / GetParam().exported : Path();
  }
};

TEST_P(Kills, TheNextRunDoesItAllAndLeavesNothingOfTheKilledOne) {
  Change (*const arrange)() = ArrangerOf(GetParam().name);
  StartAfresh();
  ASSERT_EQ(RunInProcess(arrange, std::nullopt), Ending::kDone);
  const std::string sound = OutcomeSince({}, Exported());
  ASSERT_THAT(Leftovers(), testing::IsEmpty());

  int kills = 0;
  for (int step = 0;; ++step) {
    StartAfresh();
    const Ending killed = RunInProcess(arrange, step);
    if (killed != Ending::kKilled) {
      EXPECT_EQ(killed, Ending::kDone) << step;
      break;
    }
    ++kills;
    const std::set<Path> formerJobs = Jobs();
    ASSERT_EQ(RunInProcess(arrange, std::nullopt), Ending::kDone) << step;
    EXPECT_EQ(OutcomeSince(formerJobs, Exported()), sound) << step;
    ASSERT_THAT(Leftovers(), testing::IsEmpty()) << step;
  }
  EXPECT_GT(kills, 1);  // At least before the draft is written and before it takes its place.
}

INSTANTIATE_TEST_SUITE_P(, Kills,
                         testing::Values(KilledChange{"PrintBill", ""},
                                         KilledChange{"ExportDataAsXls", "a.xls"},
                                         KilledChange{"ExportDataAsCsv", "a.csv"},
                                         KilledChange{"ExportPagesAsXls", "a.xls"},
                                         KilledChange{"ExportPagesAsHtml", "a.htm"}),
                         [](const auto& change) { return std::string(change.param.name); });

}  // namespace
}  // namespace pq::test
