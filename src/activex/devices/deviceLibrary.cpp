#include "activex/devices/deviceLibrary.h"

#include "foundation/vlLog.h"

namespace pq::devices {
namespace {

library::Library Load(const Text& fileName, const Text& loadFailure) {
  const Path folder = pqOCXUtils::GetModulePath();
  try {
    return library::Library(folder, fileName);
  } catch (const library::ELoadError& error) {
    // The user's message has no room for the reason, which is what support will ask for.
    vlLog::GetLog().LogError(
        Format("%s: %s"_t, FromPath(library::FileOf(folder, fileName)), error.Message()));
    throw Exception(Format(loadFailure, FromPath(folder) + fileName));
  }
}

}  // namespace

DeviceLibrary::DeviceLibrary(const Text& fileName, const Text& loadFailure)
    : fileName_(fileName), library_(Load(fileName, loadFailure)) {}

}  // namespace pq::devices
