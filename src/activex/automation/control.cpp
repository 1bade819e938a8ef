/*
 * Carries the reference count, interface lookup, site and dispatch that the controls share. A
 * script's call enters through CallMember, passes through Dispatch to the member, and the member's
 * body runs in one of the Run functions again, so that Run is nested. Run turns exceptions into
 * kFailed and keeps their text in errorDescription_. Texts and results handed out point into
 * fields of the control, so they last until a later call replaces them.
 */
#include "activex/automation/control.h"

#include "activex/PqCtl_TLB.h"
#include "activex/automation/dispatch.h"
#include "foundation/vlLog.h"

namespace pq::automation {
namespace {

constinit std::atomic<int> liveControls = 0;

constexpr uint32_t kSupportedSafety =
    IObjectSafety::kUntrustedCaller | IObjectSafety::kUntrustedData;

}  // namespace

int LiveControlCount() { return liveControls; }

ControlBase::ControlBase(IDispatch& primary, const TypeInfo& type)
    : primary_(primary), type_(type) {
  ++liveControls;
}

ControlBase::~ControlBase() { --liveControls; }

void* ControlBase::FindInterface(const Guid& id) {
  // The result leaves as void*, so each branch must give a pointer to the very interface that was
  // asked for. A bare `this` would point at another base.
  if (id == IInterface::kId || id == IDispatch::kId || id == type_.id) return &primary_;
  if (id == IControl::kId) return static_cast<IControl*>(this);
  if (id == IObjectSafety::kId) return static_cast<IObjectSafety*>(this);
  return nullptr;
}

Status ControlBase::Query(const Guid& id, void** object) {
  if (object == nullptr) return kNullPointer;
  *object = FindInterface(id);
  if (*object == nullptr) return kNoInterface;
  Retain();
  return kOk;
}

int32_t ControlBase::LetGo() {
  // The count is kept in a local because references_ is gone after the delete.
  const int32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

Status ControlBase::SetClientSite(IClientSite* site) {
  return Run([&] {
    // Stored before SiteChanged runs, since an override reads the new site through Site().
    site_ = Ref(site);
    SiteChanged();
  });
}

Status ControlBase::GetExtent(int32_t* width, int32_t* height) {
  if (width == nullptr || height == nullptr) return kNullPointer;
  const Size extent = Extent();
  *width = extent.width;
  *height = extent.height;
  return kOk;
}

Status ControlBase::GetInterfaceSafetyOptions(const Guid& id, uint32_t* supported,
                                              uint32_t* enabled) {
  if (supported == nullptr || enabled == nullptr) return kNullPointer;
  // FindInterface adds no reference, so it serves here as a plain test.
  const bool isKnown = FindInterface(id) != nullptr;
  *supported = isKnown ? kSupportedSafety : 0;
  *enabled = safetyOptions_ & *supported;
  return isKnown ? kOk : kNoInterface;
}

Status ControlBase::SetInterfaceSafetyOptions(const Guid& id, uint32_t mask, uint32_t options) {
  if (FindInterface(id) == nullptr) return kNoInterface;
  safetyOptions_ = mask & options;
  return kOk;
}

Status ControlBase::DescribeType(const TypeLibrary** library, const TypeInfo** type) const {
  if (library == nullptr || type == nullptr) return kNullPointer;
  *library = &PqCtl_TLB::kLibrary;
  *type = &type_;
  return kOk;
}

Status ControlBase::LookUp(const char16_t* name, int32_t* dispId) {
  if (dispId == nullptr) return kNullPointer;
  std::optional<int32_t> found;
  // The conversion and the search may throw, which gives kFailed. A search that ends without a
  // match leaves `found` empty and gives kUnknownName; both set the number to -1.
  const Status status = Run([&] { found = FindDispId(type_, FromHostText(name)); });
  *dispId = found.value_or(-1);
  return status == kOk && !found ? kUnknownName : status;
}

Status ControlBase::CallMember(int32_t dispId, uint16_t kinds, const pqVariant* arguments,
                               uint32_t count, pqVariant* result) {
  if (arguments == nullptr && count > 0) return kNullPointer;
  // Run's own reference ends when it returns, but dispatchResult_ is read after that.
  const Ref keptAlive(&primary_);
  Outcome outcome;
  const Status status = Run([&] {
    outcome = Dispatch(primary_, type_, dispId, kinds, {arguments, count});
    // Thrown, not returned, because Run clears errorDescription_ after an action that ends
    // normally, and the caller would find no text for the failure.
    if (outcome.status < 0) throw Exception(outcome.error);
    // The field owns what View() lends to the caller. A failed call leaves the earlier result in
    // place.
    dispatchResult_.emplace(std::move(outcome.result));
  });
  if (result != nullptr) *result = status == kOk ? dispatchResult_->View() : pqVariant{};
  // The status from Dispatch says more than the kFailed into which Run turned the exception.
  return outcome.status < 0 ? outcome.status : status;
}

Status ControlBase::Run(const Action& action) {
  // Outside the try block, so that the handlers still write errorDescription_ into a living object
  // even if the action released the last other reference.
  const Ref keptAlive(&primary_);
  try {
    action();
    errorDescription_.clear();
    return kOk;
  } catch (const std::exception& error) {
    errorDescription_ = MessageOf(error).ToUtf16();
  } catch (...) {
    errorDescription_ = u"发生未知异常";
  }
  return kFailed;
}

Status ControlBase::Run(int32_t* value, const Result& result) {
  if (value == nullptr) return kNullPointer;
  *value = -1;
  return Run([&] { *value = result(); });
}

Status ControlBase::RunAndReport(const Action& action) {
  // The overload below refuses a null pointer, so an action without a value needs a place for one.
  int32_t unused = 0;
  return RunAndReport(&unused, 0, [&] {
    action();
    return 0;
  });
}

Status ControlBase::RunAndReport(int32_t* value, int32_t failure, const Result& result,
                                 const Text& extraText) {
  return Run(value, [&] {
    try {
      return result();
    } catch (const std::exception& error) {
      // Caught inside Run's action, so Run sees a normal return and gives kOk with `failure` as
      // the value. What is not a std::exception passes on to Run, which gives kFailed and leaves
      // the value at -1.
      vlLog::GetLog().HandleException(error, extraText);
      return failure;
    }
  });
}

Status ControlBase::RunAndReport(const char16_t** value, const std::function<Text()>& result) {
  if (value == nullptr) return kNullPointer;
  *value = u"";
  return RunAndReport([&] {
    // The pointer handed out is into textResult_ and holds until the next text result of this
    // control. When result() throws, the caller keeps the empty text set above.
    textResult_ = result().ToUtf16();
    *value = textResult_.c_str();
  });
}

}  // namespace pq::automation
