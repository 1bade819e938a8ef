#pragma once

#include <optional>

#include "platform/library/library.h"

namespace pq::devices {

// A maker's library in our own folder, loaded on first use and held while this object lives.
class DeviceLibrary {
 public:
  // `loadFailure` is the message for a library that cannot be loaded; its %s becomes the file.
  DeviceLibrary(Text fileName, Text loadFailure)
      : fileName_(std::move(fileName)), loadFailure_(std::move(loadFailure)) {}

  // Throws; the next call then tries again.
  const library::Library& Load();

  // The exported function. Throws, with `whenMissing` if that is given, when the library lacks it.
  template <class Function>
  Function& Entry(const char* name, const Text& whenMissing = {}) {
    Function* const function = Load().Find<Function>(name);
    if (function == nullptr) throw Exception(whenMissing.IsEmpty() ? Lacking(name) : whenMissing);
    return *function;
  }

 private:
  Text Lacking(const char* name) const;

  Text fileName_;
  Text loadFailure_;
  std::optional<library::Library> library_;
};

}  // namespace pq::devices
