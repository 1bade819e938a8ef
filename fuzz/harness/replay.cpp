// Runs a target on the seeds and the cases in the folder given. No finding may come back, and the
// reader must take every seed, because a seed that it refuses leads the fuzzer nowhere.
#include <iostream>

#include "harness/harness.h"
#include "platform/core/scope.h"
#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::fuzz {
namespace {

bool Replay(const Path& file) {
  std::cout << file << std::endl;
  return RunUnattended(files::Read(file));
}

void ReplayFolder(const Path& folder) {
  test::EnterSandbox();
  const OnExit leave(test::LeaveSandbox);
  const std::vector<Path> seeds = files::List(folder / "seeds");
  Require(!seeds.empty(), "the target has seeds");
  for (const Path& name : seeds) Require(Replay(folder / "seeds" / name), "the seed is valid");
  for (const Path& name : files::List(folder / "cases")) Replay(folder / "cases" / name);
}

}  // namespace
}  // namespace pq::fuzz

int main(int argc, char** argv) {
  pq::fuzz::Require(argc == 2, "a target's folder is given");
  pq::fuzz::ReplayFolder(argv[1]);
}
