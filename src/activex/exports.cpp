// The entry points of libpqctl.so, and the class factories behind them.
#include "activex/PqCtl_TLB.h"
#include "activex/automation/control.h"
#include "activex/automation/registration.h"
#include "activex/devices/fuBarCode.h"
#include "activex/devices/fuPOSPrint.h"
#include "activex/panel/fuOCXReport.h"
#include "activex/writer/fuWriteData.h"
#include "base/pqLog.h"

namespace pq {
namespace {

using automation::ClassAttributes;
using automation::ThreadingModel;
using PqCtl_TLB::kLibrary;

constinit std::atomic<int> serverLocks = 0;

class Factory final : public Uncounted<IClassFactory> {
 public:
  using Create = Ref<IDispatch> (*)();

  constexpr Factory(const TypeInfo& type, Create create, ClassAttributes attributes)
      : type_(type), create_(create), attributes_(attributes) {}

  Status CreateInstance(const Guid& id, void** object) override {
    if (object == nullptr) return kNullPointer;
    *object = nullptr;
    Status status = kFailed;
    crash::Guard([&] { status = create_()->QueryInterface(id, object); });
    return status;
  }

  Status LockServer(bool lock) override {
    serverLocks += lock ? 1 : -1;
    return kOk;
  }

  const Guid& ClassId() const { return type_.id; }
  void Register() const { automation::RegisterClass(kLibrary, type_, attributes_); }
  void Unregister() const { automation::UnregisterClass(kLibrary, type_); }

 private:
  const TypeInfo& type_;
  Create create_;
  ClassAttributes attributes_;
};

constexpr ClassAttributes kVisible{automation::kActsLikeLabel | automation::kSimpleFrame,
                                   ThreadingModel::kApartment};
constexpr ClassAttributes kInvisible{automation::kActsLikeLabel | automation::kInvisibleAtRunTime,
                                     ThreadingModel::kSingle};

constinit Factory factories[] = {
    {PqCtl_TLB::kOCXReportClass, fuOCXReport::CreateControl, kVisible},
    {PqCtl_TLB::kWriteDataClass, fuWriteData::CreateControl, kInvisible},
    {PqCtl_TLB::kPOSPrintClass, fuPOSPrint::CreateControl, kInvisible},
    {PqCtl_TLB::kBarCodeClass, fuBarCode::CreateControl, kInvisible},
};

// An installer calls these and reports the status itself, so the reason is only logged.
Status ChangeRegistration(void (*change)()) {
  try {
    change();
    return kOk;
  } catch (const std::exception& error) {
    vlLog::GetLog().LogError(MessageOf(error));
    return kRegistrationFailed;
  }
}

[[gnu::constructor]] void StartUp() { pqLog::Register(); }

}  // namespace
}  // namespace pq

pq::Status DllGetClassObject(const pq::Guid& classId, const pq::Guid& id, void** object) {
  if (object == nullptr) return pq::kNullPointer;
  *object = nullptr;
  for (pq::Factory& factory : pq::factories) {
    if (factory.ClassId() == classId) return factory.QueryInterface(id, object);
  }
  return pq::kClassNotAvailable;
}

pq::Status DllCanUnloadNow() {
  return pq::automation::LiveControlCount() == 0 && pq::serverLocks <= 0 ? pq::kOk : pq::kFalse;
}

pq::Status DllRegisterServer() {
  return pq::ChangeRegistration([] {
    pq::automation::RegisterTypeLibrary(pq::kLibrary);
    for (const pq::Factory& factory : pq::factories) factory.Register();
  });
}

pq::Status DllUnregisterServer() {
  return pq::ChangeRegistration([] {
    for (const pq::Factory& factory : pq::factories) factory.Unregister();
    pq::automation::UnregisterTypeLibrary(pq::kLibrary);
  });
}
