// How a container creates the controls of libpqctl.so, gives them a place, and calls them by name.
//
// Use a control on one thread, the one that owns the host's windows. Nothing here throws: a failed
// call returns a negative Status, and IDispatch::GetErrorDescription tells why. Texts are
// zero-terminated UTF-16. Arguments are borrowed for the call; a text or variant that a control
// hands out stays valid until its next call. An interface that is handed out is a new reference.
// The number behind each method is its slot.
#pragma once

#include "pq/typeLibrary.h"
#include "pq/unknown.h"
#include "pq/variant.h"

namespace pq {

inline constexpr Status kFalse = 1;
inline constexpr Status kFailed = static_cast<Status>(0x80004005);
inline constexpr Status kMemberNotFound = static_cast<Status>(0x80020003);
inline constexpr Status kTypeMismatch = static_cast<Status>(0x80020005);
inline constexpr Status kUnknownName = static_cast<Status>(0x80020006);
inline constexpr Status kMemberFailed = static_cast<Status>(0x80020009);
inline constexpr Status kBadArgumentCount = static_cast<Status>(0x8002000E);
inline constexpr Status kClassNotAvailable = static_cast<Status>(0x80040111);
inline constexpr Status kRegistrationFailed = static_cast<Status>(0x80040201);

// The members of a control by name and number, for scripts.
class IDispatch : public IInterface {
 public:
  static constexpr Guid kId{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  // The type library, and this interface's entry in it. Both are constant and last for ever.
  virtual Status GetTypeInfo(const TypeLibrary** library, const TypeInfo** type) = 0;  // 3
  // Ignores case.
  virtual Status GetIDOfName(const char16_t* name, int32_t* dispId) = 0;  // 4
  // Calls the member `dispId` whose MemberKind is among the bits of `kinds`. The arguments stand in
  // the member's order, without its result, and are converted to its types. `result` may be null.
  virtual Status Invoke(int32_t dispId, uint16_t kinds, const pqVariant* arguments, uint32_t count,
                        pqVariant* result) = 0;  // 5
  // Why the last call, by slot or through Invoke, failed; empty when it did not. Never null.
  virtual const char16_t* GetErrorDescription() = 0;  // 6

 protected:
  ~IDispatch() = default;
};

// Whether a control may be given to pages that the user does not trust.
class IObjectSafety : public IInterface {
 public:
  static constexpr Guid kId{
      0xCB5BDC81, 0x93C1, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64}};
  static constexpr uint32_t kUntrustedCaller = 1;
  static constexpr uint32_t kUntrustedData = 2;

  virtual Status GetInterfaceSafetyOptions(const Guid& id, uint32_t* supported,
                                           uint32_t* enabled) = 0;  // 3
  virtual Status SetInterfaceSafetyOptions(const Guid& id, uint32_t mask,
                                           uint32_t options) = 0;  // 4

 protected:
  ~IObjectSafety() = default;
};

// The page that shows a control; the container implements it. A control may call it at any time,
// also from inside a call that the page's script has made.
class IPageWindow : public IInterface {
 public:
  static constexpr Guid kId{
      0x332C4427, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};

  virtual Status ExecScript(const char16_t* code, const char16_t* language) = 0;  // 3
  virtual Status Close() = 0;                                                     // 4

 protected:
  ~IPageWindow() = default;
};

// A control's place in its container; the container implements it.
class IClientSite : public IInterface {
 public:
  static constexpr Guid kId{
      0x5D1E7B40, 0x8A63, 0x4F2C, {0x9B, 0x57, 0x21, 0xC4, 0x0E, 0x6A, 0xD3, 0x18}};

  // The X11 window in whose top left corner the control appears; with 0 it gets a window of its
  // own. Only a visible control asks, and only when there is a display and a QApplication.
  virtual uintptr_t GetParentWindow() = 0;  // 3
  // The one service that controls ask for is IPageWindow::kId. A container need not offer it.
  virtual Status QueryService(const Guid& service, const Guid& id, void** object) = 0;  // 4

 protected:
  ~IClientSite() = default;
};

// What a container needs of any control.
class IControl : public IInterface {
 public:
  static constexpr Guid kId{
      0x5D1E7B41, 0x8A63, 0x4F2C, {0x9B, 0x57, 0x21, 0xC4, 0x0E, 0x6A, 0xD3, 0x18}};

  // The control keeps a reference to the site, and shows itself there. Null takes both back.
  virtual Status SetClientSite(IClientSite* site) = 0;  // 3
  // The pixels that the control takes up in its site; both are 0 while it shows nothing.
  virtual Status GetExtent(int32_t* width, int32_t* height) = 0;  // 4

 protected:
  ~IControl() = default;
};

class IClassFactory : public IInterface {
 public:
  static constexpr Guid kId{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  // A new control, as its interface `id`.
  virtual Status CreateInstance(const Guid& id, void** object) = 0;  // 3
  // While a lock is held, DllCanUnloadNow says no.
  virtual Status LockServer(bool lock) = 0;  // 4

 protected:
  ~IClassFactory() = default;
};

}  // namespace pq

extern "C" {
#pragma GCC visibility push(default)

// The factory of the class `classId` (pq/controls.h), as its interface `id`.
pq::Status DllGetClassObject(const pq::Guid& classId, const pq::Guid& id, void** object);
// kOk when no control and no lock is alive, else kFalse.
pq::Status DllCanUnloadNow();
// Enter the type library and the classes in the machine's registry, and remove them.
pq::Status DllRegisterServer();
pq::Status DllUnregisterServer();

#pragma GCC visibility pop
}
