#pragma once

#include "activex/pqOCXUtils.h"
#include "platform/library/library.h"

namespace pq::devices {

// A maker's library in our own folder, held loaded while this object lives.
class DeviceLibrary {
 public:
  // Throws `loadFailure`, with the file in place of its %s, when the library cannot be loaded.
  DeviceLibrary(const Text& fileName, const Text& loadFailure);

  bool Has(const char* name) const { return library_.Find<void>(name) != nullptr; }

  // The exported function. Throws when the library lacks it.
  template <class Function>
  Function& Entry(const char* name) const {
    Function* const function = library_.Find<Function>(name);
    if (function == nullptr) pqOCXUtils::FailWithoutEntry(fileName_, name);
    return *function;
  }

 private:
  Text fileName_;
  library::Library library_;
};

}  // namespace pq::devices
