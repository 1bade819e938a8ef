// The entry of every test program. The system has process-wide state, so run the tests through
// ctest, which gives each a process of its own.
#include <gmock/gmock.h>

#include "platform/library/ownFile.h"
#include "support/sandbox.h"

// Linked in place of the platform's, so that the code under test finds its files in the sandbox.
pq::Path pq::library::OwnFile() { return test::Installation() / "libpqcore.so"; }

namespace {

class SandboxListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { pq::test::EnterSandbox(); }
  void OnTestEnd(const testing::TestInfo&) override { pq::test::LeaveSandbox(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new SandboxListener);
  return RUN_ALL_TESTS();
}
