// Hosts that share one installation, and hosts that are killed while they save the data files.
// Every host is a process of its own; this one only starts them and reads what they printed.
#include <gmock/gmock.h>

#include <csignal>
#include <functional>

#include "base/pqUtils.h"
#include "facade/pqFacade.h"
#include "platform/files/files.h"
#include "pq/exports.h"
#include "store/pqStore.h"
#include "support/childProcess.h"
#include "support/pdf.h"
#include "support/reportHost.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"
#include "support/styles.h"

namespace pq::test {
namespace {

namespace fs = std::filesystem;

using testing::AnyOf;
using testing::IsEmpty;
using Pages = std::vector<std::string>;

// As the bill style prints it: two rows a page.
Pages BillPages(const std::string& number, int rows) {
  // An odd row opens a page and repeats the title, so three rows give two pages: rows 1 and 2,
  // then row 3.
  Pages pages;
  for (int row = 1; row <= rows; ++row) {
    if (row % 2 == 1) pages.push_back("销售单 " + number + "\n");
    pages.back() += "货" + std::to_string(row) + "\n";
  }
  return pages;
}

JobTexts JobsIn(const Path& folder) {
  JobTexts jobs;
  for (const Path& name : files::List(folder)) jobs.push_back(PdfPageTexts(folder / name));
  return jobs;
}

// Waits for the child. An exit code other than 0 or a death by signal becomes an exception, so a
// test does not go on from a half-made setup.
void RunInOwnProcess(const auto& work) {
  if (StatusOf(StartProcess(work)) != 0) throw std::runtime_error("a host failed");
}

void StoreStyle() {
  RunInOwnProcess([] { StoreBillStyle(*MakeRef<pqFacade::TpqFacade>()); });
}

void Load(const std::string& number, int rows) {
  if (VorelLoadData(BillJson(number, rows).c_str(), 0) != 0) throw std::runtime_error("not loaded");
}

void Print() { VorelInvoke(u"PrintWithoutDialog", u""); }

TEST(SharedInstallation, EachHostPrintsTheBillThatItLoaded) {
  constexpr int kHosts = 3;
  constexpr int kBills = 30;
  const auto number = [](int host, int bill) {
    return std::to_string(host) + "-" + std::to_string(bill);
  };
  const auto printFolder = [](int host) { return Sandbox() / ("printed-" + std::to_string(host)); };
  StoreStyle();

  std::vector<pid_t> hosts;
  for (int host = 0; host < kHosts; ++host) {
    hosts.push_back(StartProcess([&, host] {
      fs::create_directory(printFolder(host));
      // Set in the child, so the other hosts keep their own folder; the 1 replaces a value that
      // was inherited.
      setenv("PQ_PRINT_DIR", printFolder(host).c_str(), 1);
      for (int bill = 0; bill < kBills; ++bill) {
        Load(number(host, bill), host + 1);  // Rows of another host's bill would show.
        Print();
      }
    }));
  }
  // Waiting begins only after the last host is started, so that they load and print side by side.
  for (const pid_t host : hosts) EXPECT_EQ(StatusOf(host), 0);

  for (int host = 0; host < kHosts; ++host) {
    JobTexts expected;
    for (int bill = 0; bill < kBills; ++bill)
      expected.push_back(BillPages(number(host, bill), host + 1));
    EXPECT_EQ(JobsIn(printFolder(host)), expected) << host;
  }
}

TEST(SharedInstallation, AHostThatLoadedNothingPrintsTheBillSavedLast) {
  StoreStyle();
  RunInOwnProcess([] {
    Load("A1", 1);
    // The inner host has saved B2 and ended before the outer one prints. The outer host must still
    // print its own A1, and the new process after it finds B2 as the bill saved last.
    RunInOwnProcess([] { Load("B2", 2); });
    Print();
  });
  RunInOwnProcess(Print);
  EXPECT_EQ(PrintedTexts(), (JobTexts{BillPages("A1", 1), BillPages("B2", 2)}));
}

// Tells `watch` of each operation before it is made.
class WatchedDisk final : private files::FileSystem {
 public:
  using Watch = std::function<void(const char* verb, const Path& path)>;
  explicit WatchedDisk(Watch watch) : watch_(std::move(watch)) {}

 private:
  Bytes Read(const Path& file) override {
    watch_("read", file);
    return real_.Read(file);
  }
  void Write(const Path& file, ByteView content, files::Durability durability) override {
    watch_("write", file);
    real_.Write(file, content, durability);
  }
  void Append(const Path& file, ByteView preamble, ByteView content) override {
    watch_("append", file);
    real_.Append(file, preamble, content);
  }
  // The watch gets the old path only.
  void Rename(const Path& from, const Path& to) override {
    watch_("rename", from);
    real_.Rename(from, to);
  }
  void Remove(const Path& path) override {
    watch_("remove", path);
    real_.Remove(path);
  }
  void MakeFolder(const Path& folder) override {
    watch_("make", folder);
    real_.MakeFolder(folder);
  }

  Watch watch_;
  // Must stay above `inCharge_`: members are initialised in the order of declaration, and this one
  // has to get hold of the file system in use before this object takes its place. The other way
  // round, each call would be forwarded to itself.
  files::FileSystem& real_ = files::Current();
  const files::ScopedFileSystem inCharge_{*this};
};

// Kills its process before its operation number `step`, counted from 0.
WatchedDisk::Watch KillAt(int step) {
  // The count lives in the closure and goes down with each operation: KillAt(2) lets two
  // operations through and dies before the third. SIGKILL cannot be caught, so no destructor
  // tidies up. If the work takes fewer operations, the process ends normally.
  return [stepsLeft = step](const char*, const Path&) mutable {
    if (stepsLeft-- == 0) raise(SIGKILL);
  };
}

std::vector<std::string> HiddenFilesInDataFolder() {
  std::vector<std::string> hidden;
  for (const Path& name : files::List(pqUtils::DataDir())) {
    if (name.string().starts_with(".")) hidden.push_back(name);
  }
  return hidden;
}

TEST(SharedInstallation, AHostKilledWhileSavingLeavesTheOldBillOrTheNewForTheNext) {
  StoreStyle();
  const Pages before = BillPages("A1", 1);
  const Pages after = BillPages("B2", 3);
  for (int step = 0;; ++step) {
    // Puts the old bill back, so that each round starts from the same state whatever the last kill
    // left.
    RunInOwnProcess([] { Load("A1", 1); });
    const int status = StatusOf(StartProcess([step] {
      const WatchedDisk disk(KillAt(step));
      Load("B2", 3);
    }));
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // A host that ends in another way, by an error or a crash, is a failure and not one of the
    // planned kills.
    ASSERT_TRUE(killed || status == 0) << step;

    RunInOwnProcess(Print);
    const JobTexts jobs = PrintedTexts();
    // The printed jobs pile up over the rounds, one for each.
    ASSERT_EQ(jobs.size(), step + 1u) << step;
    // The old bill has one page and the new one two, with other numbers; a mixture of them equals
    // neither.
    EXPECT_THAT(jobs.back(), AnyOf(before, after)) << step;
    EXPECT_THAT(HiddenFilesInDataFolder(), IsEmpty()) << step;
    if (!killed) {
      EXPECT_EQ(jobs.back(), after);
      // The first round that survives has tried a kill before each operation. More than 3 means
      // that at least four kills took place, so the loop has not passed for want of operations.
      EXPECT_GT(step, 3);
      break;
    }
  }
}

TEST(SharedInstallation, HostsTakeOverOneUpdateFolderTogetherAndEachStyleOnce) {
  constexpr int kHosts = 3;
  constexpr int kFiles = 30;
  const Path folder = pqUtils::UpdateQvkDir();
  RunInOwnProcess([&] {
    files::MakeFolder(folder);
    for (int file = 0; file < kFiles; ++file) {
      // File 17 becomes SBH: 17 / 10 picks B and 17 % 10 picks H. The 30 names run from SAA to
      // SCJ.
      const std::string name = {'S', char('A' + file / 10), char('A' + file % 10)};  // No digits.
      MakeStyle({{"s"}})->SaveToFile(folder / (name + ".QVK"));
    }
    files::Copy(pqUtils::DataDir() / "ZOVO.mdb", folder / "ZOVO.mdb");
    // Style D goes into the folder's copy of the database. It is the one style beyond the 30 files
    // in the count at the end.
    pqStore::TpqDAOStore(folder).SaveStyle("D"_t, 0, {}, MakeStyle({{"d"}})->SaveToStream());
  });

  const auto takenFile = [](int host) { return Sandbox() / ("taken-" + std::to_string(host)); };
  std::vector<pid_t> hosts;
  for (int host = 0; host < kHosts; ++host) {
    hosts.push_back(StartProcess([&, host] {
      const ScriptedDesktop desktop;
      int taken = 0;
      {
        // The inner block ends the watching before the count is written below. `taken` is declared
        // outside it because it is needed afterwards.
        const WatchedDisk disk([&](const char* verb, const Path& path) {
          taken += verb == std::string("read") && path.extension() == ".QVK";
        });
        UpdateQvk();
      }
      // The desktop belongs to the child, so a message is reported to the parent as a failed
      // process.
      if (!desktop.Messages().empty()) throw std::runtime_error(desktop.Messages().front());
      // Processes share no variables; the count travels in a file.
      files::ReplaceAtomically(takenFile(host), std::to_string(taken));
    }));
  }
  for (const pid_t host : hosts) EXPECT_EQ(StatusOf(host), 0);

  int taken = 0;
  for (int host = 0; host < kHosts; ++host) taken += std::stoi(files::Read(takenFile(host)));
  // A file read by two hosts would make the sum 31 or more, a file left out would make it less
  // than 30.
  EXPECT_EQ(taken, kFiles);
  EXPECT_THAT(files::List(folder), testing::ElementsAre("更新成功"));
  EXPECT_EQ(files::List(folder / "更新成功").size(), kFiles + 1u);
  EXPECT_EQ(pqStore::TpqDAOStore().GetTemplateList().size(), kFiles + 1u);
}

}  // namespace
}  // namespace pq::test
