#include "platform/files/leftovers.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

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
      close(input[1]);
      char ignored;
      if (keepsRunning) std::ignore = read(input[0], &ignored, 1);
      _exit(0);
    }
    close(answer[1]);
    close(input[0]);
    input_ = input[1];
    char buffer[128];
    name_.assign(buffer, std::max<ssize_t>(read(answer[0], buffer, sizeof buffer), 0));
    close(answer[0]);
    if (!keepsRunning) End();
  }
  ~OtherProcess() { End(); }

  const std::string& Name() const { return name_; }

 private:
  void End() {
    if (input_ < 0) return;
    close(input_);
    input_ = -1;
    waitpid(id_, nullptr, 0);
  }

  pid_t id_ = -1;
  int input_ = -1;
  std::string name_;
};

TEST(Leftovers, OnlyThoseOfAProcessThatHasGoneAreSwept) {
  const Path folder = test::Sandbox() / "shared";
  MakeFolder(folder);
  const OtherProcess gone(false);
  const OtherProcess running(true);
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
  EXPECT_EQ(List(folder).size(), std::size(names));
  SweepLeftovers(folder, "", "");
  EXPECT_EQ(List(folder).size(), std::size(names) - 1);
  EXPECT_FALSE(IsFolder(folder / gone.Name()));
}

}  // namespace
}  // namespace pq::files
