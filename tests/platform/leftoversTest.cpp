/*
 * Checks which entries of a shared folder SweepLeftovers removes, judged by the machine and the
 * process that their names carry. Forked children supply names of a process that has ended and of
 * one that still runs, and the tests build names of other machines by computing the mark
 * themselves. Each test fills a folder, sweeps it by prefix and suffix, and looks at what is left.
 */
#include "platform/files/leftovers.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <climits>
#include <fstream>

#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::files {
namespace {

// A process that tells its OwnedName() and then runs until its input is closed, or ends at once.
class OtherProcess {
 public:
  explicit OtherProcess(bool keepsRunning) {
    int answer[2];
    int input[2];
    EXPECT_EQ(pipe(answer), 0);
    EXPECT_EQ(pipe(input), 0);
    id_ = fork();
    if (id_ == 0) {
      const std::string name = OwnedName();
      std::ignore = write(answer[1], name.data(), name.size());
      close(answer[1]);
      // The child must drop its own copy of the writing end, or its read below would never see the
      // end of input when the parent closes.
      close(input[1]);
      char ignored;
      if (keepsRunning) std::ignore = read(input[0], &ignored, 1);
      // Leaves without the exit handlers and buffered output that the fork copied from the test
      // process.
      _exit(0);
    }
    // With this end closed here, a child that dies without answering makes the read below return 0
    // instead of blocking.
    close(answer[1]);
    close(input[0]);
    input_ = input[1];
    char buffer[128];
    // A failed read gives -1, which would turn into a huge length, so it counts as an empty name.
    name_.assign(buffer, std::max<ssize_t>(read(answer[0], buffer, sizeof buffer), 0));
    close(answer[0]);
    if (!keepsRunning) End();
  }
  ~OtherProcess() { End(); }

  const std::string& Name() const { return name_; }

 private:
  void End() {
    if (input_ < 0) return;
    // The input closes before the wait, since a child that keeps running ends only then. The wait
    // also reaps it: until then its process id would still exist. A second call returns early
    // because input_ is negative.
    close(input_);
    input_ = -1;
    waitpid(id_, nullptr, 0);
  }

  pid_t id_ = -1;
  int input_ = -1;
  std::string name_;
};

// The mark of a machine of this host name and pid namespace, by the hash that the names carry.
std::string MarkOf(const std::string& machineId) {
  char host[HOST_NAME_MAX + 1] = {};
  gethostname(host, sizeof host - 1);
  std::string identity =
      std::string(host) + '/' + std::filesystem::read_symlink("/proc/self/ns/pid").string();
  if (!machineId.empty()) identity += '/' + machineId;
  uint32_t hash = 2166136261u;
  // This is 32-bit FNV-1a, wrapping on overflow. The bytes are unsigned so that those above 127
  // are not sign-extended.
  for (const unsigned char byte : identity) hash = (hash ^ byte) * 16777619u;
  char mark[9];
  // Padding with zeros keeps the mark at eight digits, which the tests rely on when they cut names
  // at fixed places.
  snprintf(mark, sizeof mark, "%08x", hash);
  return mark;
}

std::string ThisMachineId() {
  for (const char* file : {"/etc/machine-id", "/proc/sys/kernel/random/boot_id"}) {
    std::ifstream in(file);
    std::string id;
    if (in >> id) return id;
  }
  return {};
}

// Two machines of one host name, each in its root pid namespace, share the folder.
TEST(Leftovers, TheMachineIdTellsApartMachinesOfOneHostName) {
  const Path folder = test::Sandbox() / "shared";
  MakeFolder(folder);
  const OtherProcess gone(false);
  // Keeps the dash after the mark and what follows it: "pq-" and eight digits are 11 characters.
  const std::string rest = gone.Name().substr(std::string("pq-00000000").size());
  ASSERT_EQ(gone.Name(), "pq-" + MarkOf(ThisMachineId()) + rest);
  const std::string former = "pq-" + MarkOf("") + rest;
  const struct {
    std::string name;
    bool isOlderThanBoot;
    bool isSwept;
  } cases[] = {
      {gone.Name(), false, true},
      {"pq-" + MarkOf("another-machine") + rest, true, false},
      // Made before the machine id was in the mark, here or on another machine.
      {former, false, false},
      {former + ".old", true, true},
  };
  for (const auto& each : cases) {
    ReplaceAtomically(folder / each.name, "x");
    // One second after the epoch lies before the boot, so only the age differs between the two
    // names with the former mark.
    const utimbuf longAgo{.actime = 1, .modtime = 1};
    if (each.isOlderThanBoot) {
      ASSERT_EQ(utime((folder / each.name).c_str(), &longAgo), 0);
    }
  }
  SweepLeftovers(folder, "", "");
  SweepLeftovers(folder, "", ".old");
  // Exactly one of the two must hold: the file is there, or it was to be swept.
  for (const auto& each : cases) EXPECT_NE(IsFile(folder / each.name), each.isSwept) << each.name;
}

TEST(Leftovers, OnlyThoseOfAProcessThatHasGoneAreSwept) {
  const Path folder = test::Sandbox() / "shared";
  MakeFolder(folder);
  const OtherProcess gone(false);
  const OtherProcess running(true);
  // Another mark with the process part of the one that has gone: here that process is missing, but
  // the mark says it belongs elsewhere. Character 12 is the first after the dash.
  const std::string elsewhere = "pq-00000000-" + gone.Name().substr(12);
  const std::string names[] = {"." + gone.Name() + ".part",
                               "." + running.Name() + ".part",
                               "." + OwnedName() + ".part",
                               "." + elsewhere + ".part",
                               gone.Name() + ".part",
                               "." + gone.Name() + ".old",
                               "bill.xls"};
  for (const std::string& name : names) ReplaceAtomically(folder / name, "x");
  MakeFolder(folder / gone.Name());
  ReplaceAtomically(folder / gone.Name() / "3.tmp", "x");

  SweepLeftovers(folder, ".", ".part");
  EXPECT_THAT(List(folder), testing::Not(testing::Contains(names[0])));
  // Seven files and one folder make eight entries. Only the first name has both the prefix and the
  // suffix and a dead owner, so seven remain.
  EXPECT_EQ(List(folder).size(), std::size(names));
  SweepLeftovers(folder, "", "");
  // With no prefix or suffix only the bare name matches, and the folder goes together with the
  // file in it.
  EXPECT_EQ(List(folder).size(), std::size(names) - 1);
  EXPECT_FALSE(IsFolder(folder / gone.Name()));
}

}  // namespace
}  // namespace pq::files
