// The entry points that libFuzzer and the sanitizers call.
#include <cstdint>
#include <cstdlib>

#include "harness/harness.h"
#include "support/sandbox.h"

extern "C" {

int LLVMFuzzerInitialize(int*, char***) {
  pq::test::EnterSandbox();
  std::atexit(pq::test::LeaveSandbox);
  return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pq::fuzz::RunUnattended({reinterpret_cast<const char*>(data), size});
  return 0;
}

// Fontconfig refers to its memory by offsets, which the leak checker cannot follow.
const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
}
