// Other libraries, loaded at run time from a given folder and never from the search path.
#pragma once

#include <memory>

#include "platform/core/exception.h"
#include "platform/files/path.h"

namespace pq::library {

// Its message is the system's reason alone.
PQ_EXCEPTION(ELoadError, Exception);

// Where the library called `name` lies: "Tillo.dll" is `folder`/libtillo.so.
Path FileOf(const Path& folder, const Text& name);

// Holds a library loaded while it lives.
class Library {
 public:
  // Loads FileOf(folder, name), or throws ELoadError.
  Library(const Path& folder, const Text& name);

  // The exported function, or null: Find<int(const char*)>("Print").
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(Address(name));
  }

 private:
  void* Address(const char* name) const;

  std::unique_ptr<void, int (*)(void*)> handle_;
};

// A function of a library of the system, loaded by its `soname` from the search path on first need
// and kept until the process ends, for what most processes never use: the libraries behind it then
// cost no time at start. Throws ELoadError when either is missing.
void* SystemFunctionAddress(const char* soname, const char* name);
template <class Function>
Function* SystemFunction(const char* soname, const char* name) {
  return reinterpret_cast<Function*>(SystemFunctionAddress(soname, name));
}

}  // namespace pq::library

// SystemFunction for the function declared as `function`, looked up once at each place of use.
#define PQ_SYSTEM_FUNCTION(soname, function)                                    \
  ([] {                                                                         \
    static auto* const address =                                                \
        ::pq::library::SystemFunction<decltype(::function)>(soname, #function); \
    return address;                                                             \
  }())
