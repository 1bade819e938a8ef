#include "platform/library/library.h"

#include <dlfcn.h>

#include "platform/files/files.h"

namespace pq::library {

Path FileOf(const Path& folder, const Text& name) {
  return folder / ("lib" + ToPath(name.Lower()).stem().native() + ".so");
}

Library::Library(const Path& folder, const Text& name) : handle_(nullptr, dlclose) {
  const Path file = std::filesystem::absolute(files::Resolve(FileOf(folder, name)));
  if (!files::IsFile(file)) throw ELoadError(SystemErrorText(ENOENT));
  handle_.reset(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!handle_) throw ELoadError(Text::FromUtf8(dlerror()));
}

void* Library::Address(const char* name) const { return dlsym(handle_.get(), name); }

void* SystemFunctionAddress(const char* soname, const char* name) {
  // Loading again only counts up: nothing is closed, and the handle is that of the first time.
  void* const library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) throw ELoadError(Text::FromUtf8(dlerror()));
  void* const function = dlsym(library, name);
  if (!function) throw ELoadError(Text::FromUtf8(dlerror()));
  return function;
}

}  // namespace pq::library
