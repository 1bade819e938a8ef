/*
 * Gives each test a folder of its own and points the environment variables into it. EnterSandbox
 * picks the root, and the paths of the sandbox are derived from it at each call, so they hold only
 * until the next test enters. LeaveSandbox deletes the folder but leaves the variables as they
 * are.
 */
#include "support/sandbox.h"

#include <cstdlib>

#include "platform/files/files.h"

namespace pq::test {
namespace {

namespace fs = std::filesystem;

Path& Root() {
  // Never deleted, so the path stays valid for code that runs while the program exits.
  static Path* const root = new Path;
  return *root;
}

void PointAtNewFolder(const char* variable, const Path& folder) {
  fs::create_directories(folder);
  setenv(variable, folder.c_str(), 1);
}

}  // namespace

const Path& Sandbox() { return Root(); }
Path Installation() { return Sandbox() / "installation"; }
Path PrintFolder() { return Sandbox() / "printed"; }

Path SourceFolder() { return PQ_SOURCE_DIR; }
Path BuildFolder() { return PQ_BINARY_DIR; }
Path SamplesFolder() { return SourceFolder().parent_path() / "shared" / "samples"; }

void EnterSandbox() {
  // Must come first, since the paths below are built from the root.
  Root() = fs::temp_directory_path() / ("pq-test-" + files::UniqueName());
  PointAtNewFolder("HOME", Sandbox() / "home");
  PointAtNewFolder("XDG_CONFIG_HOME", Sandbox() / "user-config");
  PointAtNewFolder("XDG_STATE_HOME", Sandbox() / "user-state");
  PointAtNewFolder("XDG_RUNTIME_DIR", Sandbox() / "runtime");
  // The XDG rules want this folder open to its owner alone.
  fs::permissions(Sandbox() / "runtime", fs::perms::owner_all);
  PointAtNewFolder("PQ_MACHINE_CONFIG", Sandbox() / "machine-config");
  PointAtNewFolder("PQ_PRINT_DIR", PrintFolder());
  setenv("CUPS_SERVER", (Sandbox() / "no-cups.sock").c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Sandbox().string() + "/no-bus.sock").c_str(),
         1);
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "http_proxy",
                               "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    unsetenv(variable);
  }
  // The copy makes its target folder but not the parent, which the calls above have created.
  fs::copy(BuildFolder() / "dist", Installation(), fs::copy_options::recursive);
}

void LeaveSandbox() {
  std::error_code ignored;
  fs::remove_all(Sandbox(), ignored);
}

}  // namespace pq::test
