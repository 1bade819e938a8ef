// The temporary world in which each test runs.
#pragma once

#include "platform/files/path.h"

namespace pq::test {

// A new folder, removed after the test. The user's home, both registries and the folder printer lie
// in it; there is no session bus, and no display or CUPS unless the test starts one.
const Path& Sandbox();
// The library's folder for this test: a copy of build/dist.
Path Installation();
// Where the jobs of the default printer, "PDF", appear.
Path PrintFolder();

Path SourceFolder();
Path BuildFolder();
// The sample files beside the project. A test that needs them skips when the folder is absent.
Path SamplesFolder();

// For the runner.
void EnterSandbox();
void LeaveSandbox();

}  // namespace pq::test
