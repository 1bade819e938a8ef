// The entries below Software\Classes of the machine's registry by which containers find the
// controls. Each function throws ERegistryException.
#pragma once

#include "pq/typeLibrary.h"

namespace pq::automation {

// The bits of a class's misc status that tell the controls apart.
inline constexpr uint32_t kInvisibleAtRunTime = 0x400;
inline constexpr uint32_t kActsLikeLabel = 0x2000;
inline constexpr uint32_t kSimpleFrame = 0x10000;

enum class ThreadingModel { kSingle, kApartment };

struct ClassAttributes {
  uint32_t miscStatus;
  ThreadingModel threadingModel;
};

// With its interfaces.
void RegisterTypeLibrary(const TypeLibrary& library);
void UnregisterTypeLibrary(const TypeLibrary& library);

void RegisterClass(const TypeLibrary& library, const TypeInfo& type,
                   const ClassAttributes& attributes);
void UnregisterClass(const TypeLibrary& library, const TypeInfo& type);

}  // namespace pq::automation
