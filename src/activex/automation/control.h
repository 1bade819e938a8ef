// What the four controls have in common: their life, dispatch, the safety answers, the site, and
// the boundary that no exception crosses.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/geometry.h"
#include "platform/variant/interfaces.h"
#include "platform/variant/variant.h"
#include "pq/automation.h"

namespace pq::automation {

// The controls that exist now.
int LiveControlCount();

// The half of a control that does not depend on its own interface.
class ControlBase : public IControl, public IObjectSafety {
 public:
  Status SetClientSite(IClientSite* site) final;
  Status GetExtent(int32_t* width, int32_t* height) final;
  Status GetInterfaceSafetyOptions(const Guid& id, uint32_t* supported, uint32_t* enabled) final;
  Status SetInterfaceSafetyOptions(const Guid& id, uint32_t mask, uint32_t options) final;

 protected:
  using Action = std::function<void()>;
  using Result = std::function<int32_t()>;

  // `primary` is the control's own interface, which `type` describes.
  ControlBase(IDispatch& primary, const TypeInfo& type);
  virtual ~ControlBase();

  // A visible control shows itself in Site(), and takes itself away when there is none.
  virtual void SiteChanged() {}
  virtual Size Extent() const { return {}; }
  const Ref<IClientSite>& Site() const { return site_; }

  // Each member of a control runs inside one of the following. They keep the control alive until
  // the member has ended, whatever the page does meanwhile.

  // A failure fails the call.
  Status Run(const Action& action);
  Status Run(int32_t* value, const Result& result);
  // A failure is shown and logged, and the call succeeds, giving `failure` or an empty text.
  Status RunAndReport(const Action& action);
  Status RunAndReport(int32_t* value, int32_t failure, const Result& result,
                      const Text& extraText = {});
  Status RunAndReport(const char16_t** value, const std::function<Text()>& result);

  Status Query(const Guid& id, void** object);
  int32_t Retain() { return ++references_; }
  int32_t LetGo();
  Status DescribeType(const TypeLibrary** library, const TypeInfo** type) const;
  Status LookUp(const char16_t* name, int32_t* dispId);
  Status CallMember(int32_t dispId, uint16_t kinds, const pqVariant* arguments, uint32_t count,
                    pqVariant* result);
  const char16_t* ErrorDescription() const { return errorDescription_.c_str(); }

 private:
  void* FindInterface(const Guid& id);

  IDispatch& primary_;
  const TypeInfo& type_;
  std::atomic<int32_t> references_ = 1;
  uint32_t safetyOptions_ = 0;
  Ref<IClientSite> site_;

  // What the last call handed out.
  std::u16string errorDescription_;
  std::u16string textResult_;
  std::optional<LentVariant> dispatchResult_;
};

// A control with the dual interface `Interface`. It is born with one reference; see MakeRef.
template <class Interface>
class Control : public Interface, public ControlBase {
 public:
  Status QueryInterface(const Guid& id, void** object) final { return Query(id, object); }
  int32_t AddRef() final { return Retain(); }
  int32_t Release() final { return LetGo(); }

  Status GetTypeInfo(const TypeLibrary** library, const TypeInfo** type) final {
    return DescribeType(library, type);
  }
  Status GetIDOfName(const char16_t* name, int32_t* dispId) final { return LookUp(name, dispId); }
  Status Invoke(int32_t dispId, uint16_t kinds, const pqVariant* arguments, uint32_t count,
                pqVariant* result) final {
    return CallMember(dispId, kinds, arguments, count, result);
  }
  const char16_t* GetErrorDescription() final { return ErrorDescription(); }

 protected:
  explicit Control(const TypeInfo& type) : ControlBase(*this, type) {}
};

}  // namespace pq::automation
