/*
 * Turns the library's exported functions into calls on report objects. The functions that take
 * data packets make a report for one call, fill it and run a single operation. VorelInvoke() goes
 * on with the report that an earlier command left in CurrentReport(), so a host can build a
 * document over several calls.
 */
#include "pq/exports.h"

#include "base/pqLog.h"
#include "facade/jsonCommands.h"
#include "facade/pqFacade.h"

namespace pq::pqFacade {
namespace {

// All that loading the library does.
[[gnu::constructor]] void StartUp() { pqLog::Register(); }

Ref<IpqReport> NewReport() { return Ref<IpqReport>::Adopt(new TpqFacade); }

// The report lives only for this call, so its result must be fetched before returning. Data and
// template name are set before the operation, which works on them.
int32_t RunOnPackets(void (IpqReport::*operation)(), int32_t appHandle, pqVariant master,
                     pqVariant detail, const char* templateName) {
  const Ref<IpqReport> report = NewReport();
  report->SetAppHandle(appHandle);
  report->SetMasterData(master);
  report->SetDetailData(detail);
  report->SetTemplateName(ToShortString(FromHostText(templateName)));
  (*report.*operation)();
  return report->GetResult();
}

}  // namespace
}  // namespace pq::pqFacade

using namespace pq;
using namespace pq::pqFacade;

void CreateReport(pqReportHandle* report) {
  Assert(report != nullptr);
  // On entry the handle must be null or hold a report, since its former value is released. The new
  // report is made first; if that fails, the caller keeps the former one.
  IpqReport* const former = std::exchange(*report, NewReport().Detach());
  if (former) former->Release();
}

int32_t VorelLoadData(const char16_t* data, int32_t dataVersion) {
  // Stays -1 unless the load gets through to the end.
  int32_t result = -1;
  crash::Guard([&] {
    // A null pointer counts as empty text. The size below is in UTF-16 units, not bytes.
    const std::u16string_view text = data ? data : u"";
    const Ref<IpqReport> report = NewReport();
    report->LoadData({.type = pqvWideText,
                      .count = static_cast<uint32_t>(text.size()),
                      .value = {.text = text.data()}},
                     dataVersion, true);
    result = report->GetResult();
  });
  return result;
}

const char16_t* VorelInvoke(const char16_t* command, const char16_t* params) {
  const bool ran = crash::Guard([&] {
    // This reference of its own keeps the report alive when EndReport clears CurrentReport() in
    // the middle of the call.
    const Ref<IpqReport> report = CurrentReport() ? CurrentReport() : NewReport();
    const Text name = FromHostText(command);
    const Text given = NamesAFile(name) ? FromHostName(params) : FromHostText(params);
    report->Invoke(name.Gbk().c_str(), given.Gbk().c_str());
  });
  // The pointer leads into the shared result, so the host must copy the text before it sends the
  // next command.
  return ran ? InvokeResult().c_str() : u"";
}

void UpdateQvk() {
  crash::Guard([] { NewReport()->UpdateQvk(); });
}

int32_t Run_PriveFrm(int32_t appHandle, pqVariant master, pqVariant detail,
                     const char* templateName, bool directPrint) {
  return RunOnPackets(directPrint ? &IpqReport::Print : &IpqReport::Preview, appHandle, master,
                      detail, templateName);
}

int32_t RunPrint(int32_t appHandle, pqVariant master, pqVariant detail, const char* templateName) {
  return RunOnPackets(&IpqReport::Execute, appHandle, master, detail, templateName);
}

int32_t Run_DesignFrm(int32_t appHandle, pqVariant master, pqVariant detail,
                      const char* templateName, int32_t /*unused*/) {
  return RunOnPackets(&IpqReport::Design, appHandle, master, detail, templateName);
}

int32_t Run_DesignFrmGrd(int32_t, pqVariant, pqVariant, const char*) {
  throw Exception("Run_DesignFrmGrd 不再支持"_t);
}
