#include "activex/devices/deviceLibrary.h"

#include "activex/pqOCXUtils.h"
#include "foundation/vlLog.h"

namespace pq::devices {

const library::Library& DeviceLibrary::Load() {
  const Path folder = pqOCXUtils::GetModulePath();
  try {
    if (!library_) library_.emplace(folder, fileName_);
    return *library_;
  } catch (const library::ELoadError& error) {
    // The user's message has no room for the reason, which is what support will ask for.
    vlLog::GetLog().LogError(
        Format("%s: %s"_t, FromPath(library::FileOf(folder, fileName_)), error.Message()));
    throw Exception(Format(loadFailure_, FromPath(folder) + fileName_));
  }
}

Text DeviceLibrary::Lacking(const char* name) const {
  return Format("%s 无法获取 %s 方法入口"_t, fileName_, Text::FromGbk(name));
}

}  // namespace pq::devices
