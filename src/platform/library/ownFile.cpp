// Keep OwnFile alone in this file: the test programs link their own in its place.
#include "platform/library/ownFile.h"

#include <dlfcn.h>
#include <link.h>

namespace pq::library {
namespace {

Path FindOwnFile() {
  Dl_info info{};
  link_map* module = nullptr;
  dladdr1(reinterpret_cast<void*>(&FindOwnFile), &info, reinterpret_cast<void**>(&module),
          RTLD_DL_LINKMAP);
  std::error_code ignored;
  if (module == nullptr || *module->l_name == '\0') {
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
  }
  return std::filesystem::absolute(module->l_name, ignored).lexically_normal();
}

// The loader may know us by a relative name, which is right only until the host changes folder.
[[gnu::constructor]] void ResolveWhileLoading() { OwnFile(); }

}  // namespace

Path OwnFile() {
  static const Path* const file = new Path(FindOwnFile());
  return *file;
}

}  // namespace pq::library
