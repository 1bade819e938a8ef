#pragma once

#include "platform/library/library.h"
#include "platform/variant/interfaces.h"
#include "pq/controls.h"
#include "support/sandbox.h"

namespace pq::test {

// The built libpqctl.so, as a container without a script uses it.
class ControlLibrary {
 public:
  // For the entry points without arguments.
  Status Call(const char* name) const { return library_.Find<Status()>(name)(); }

  // Empty for an unknown class.
  Ref<IClassFactory> Factory(const Guid& classId) const {
    void* factory = nullptr;
    library_.Find<decltype(DllGetClassObject)>("DllGetClassObject")(classId, IClassFactory::kId,
                                                                    &factory);
    return Ref<IClassFactory>::Adopt(static_cast<IClassFactory*>(factory));
  }

  template <class Interface>
  Ref<Interface> Create(const Guid& classId) const {
    void* control = nullptr;
    Factory(classId)->CreateInstance(Interface::kId, &control);
    return Ref<Interface>::Adopt(static_cast<Interface*>(control));
  }

 private:
  library::Library library_{Installation(), "PqCtl.ocx"_t};
};

}  // namespace pq::test
