// The report's life, settings, data and styles. Its operations that catch are in operations.cpp.
#include "facade/pqFacade.h"

#include "base/pqUtils.h"
#include "output/dataExport.h"
#include "platform/core/scope.h"
#include "platform/crash/crashReporter.h"
#include "platform/text/commaText.h"
#include "printing/printerSetup.h"
#include "ui/windows.h"

namespace pq::pqFacade {
namespace {

using pqEngine::TpqEngine;

// The first call makes the one setup that all reports share. The static is a bare pointer, so no
// destructor runs for it at exit.
Ref<IpqPrinterSetup> SharedPrinterSetup() {
  static IpqPrinterSetup* const setup = new pqPrinters::TpqPrinterSetup;
  return Ref(setup);
}

// Other sections leave the printers alone. The guard keeps a failed release from throwing into the
// message server, which calls this.
void OnSettingChange(const Text& section) {
  if (SameText(section, "devices"_t)) crash::Guard(TpqEngine::ReleasePrinters);
}

// For the methods of the interface that have no implementation. The text names the one called, as
// in "TpqReportFacade.GetMasterDataSet".
[[noreturn]] void FailUnimplemented(const Text& method) {
  throw Exception(Format("TpqReportFacade.%s 没有实现"_t, method));
}

}  // namespace

TpqFacade::TpqFacade()
    : engine_(std::make_shared<TpqEngine>()),
      showPrintDialog_(!pqUtils::IsConfigYes("HidePrintDialog"_t)) {
  // The handler is in place before the server is active, so that its first message already finds
  // it.
  messageServer_.OnSettingChange = OnSettingChange;
  messageServer_.SetActive(true);
  engine_->ShowPrintDialog = showPrintDialog_;
  engine_->SetWindows(&ui::Windows());
}

// The guard matters because an exception that left a destructor would end the process.
TpqFacade::~TpqFacade() { crash::Guard(TpqEngine::ReleasePrinters); }

// Relies on the order of Activity. With kCallback as `busiest`, a waiting launcher passes (1 is
// not above 2) and a running operation throws (3 is above 2).
void TpqFacade::Allow(Activity busiest) const {
  if (engine_->IsPrintingBatch()) throw Exception(pqEngine::BatchStillPrinting());
  if (activity_ > busiest) throw Exception("报表正在执行其它操作，请先等待"_t);
}

// For calls that change something. They pass inside the expand callback because the hook lowers
// activity_ from kOperation to kCallback for that time.
TpqEngine& TpqFacade::Engine() {
  Allow(Activity::kCallback);
  return *engine_;
}

// kOperation is the highest activity, so only a running batch can make this throw.
TpqEngine& TpqFacade::EngineToAsk() {
  Allow(Activity::kOperation);
  return *engine_;
}

// A running operation keeps the template that it began with.
TpqEngine& TpqFacade::PrepareToAsk() {
  // Prepare would throw during an operation, since it goes through Engine.
  return activity_ == Activity::kOperation ? EngineToAsk() : Prepare();
}

// The host's setters only store their values in the facade. They reach the engine here, so a
// dialog setting changed during an operation counts from the next one.
TpqEngine& TpqFacade::EngineWithSettings() {
  TpqEngine& engine = Engine();
  engine.PrinterSetup = SharedPrinterSetup();
  engine.ShowPrintDialog = showPrintDialog_;
  return engine;
}

TpqEngine& TpqFacade::Prepare() {
  Engine().SetTemplateName(templateName_);
  return EngineWithSettings();
}

// Starts from rest or from the launcher. A callback or a running operation that tries to start
// another gets the exception from Allow.
void TpqFacade::Run(TpqEngine& (TpqFacade::*ready)(), const Operation& operation) {
  Allow(Activity::kLauncher);
  // Declared before `running` and so destroyed after it: activity_ is restored in an object that
  // still exists, even if the host gave up its last reference meanwhile.
  const Ref<TpqFacade> alive(this);
  // Must come before activity_ rises, because Engine refuses kOperation.
  TpqEngine& engine = (this->*ready)();
  const ScopedValue running(activity_, Activity::kOperation);
  operation(engine);
}

// -1 keeps the present owner. 0 is passed on, and ExecuteForeground takes it as no owner.
void TpqFacade::SetAppHandle(int32_t handle) {
  if (handle != -1) desktop::SetOwnerWindow(handle);
}

uint8_t TpqFacade::GetStoreKind() { return static_cast<uint8_t>(EngineToAsk().GetStoreKind()); }

void TpqFacade::SetStoreKind(uint8_t kind) { Engine().SetStoreKind(pqEngine::StoreKind{kind}); }

// The host's view points into lentMaster_ and ends with the next call, when emplace destroys the
// former value.
void TpqFacade::GetMasterData(pqVariant& data) {
  data = lentMaster_.emplace(EngineToAsk().GetMasterData()).View();
}

// The print count starts anew only after the engine has taken the data; an exception before that
// leaves it as it was.
void TpqFacade::SetMasterData(pqVariant data) {
  Engine().SetMasterData(Variant::CopyOf(data));
  pqEngine::ResetPrintTimes();
}

void TpqFacade::GetDetailData(pqVariant& data) {
  data = lentDetail_.emplace(EngineToAsk().GetDetailData()).View();
}

void TpqFacade::SetDetailData(pqVariant data) { Engine().SetDetailData(Variant::CopyOf(data)); }

void TpqFacade::GetMasterDataSet() { FailUnimplemented("GetMasterDataSet"_t); }
void TpqFacade::SetMasterDataSet() { FailUnimplemented("SetMasterDataSet"_t); }
void TpqFacade::GetDetailDataSet() { FailUnimplemented("GetDetailDataSet"_t); }
void TpqFacade::SetDetailDataSet() { FailUnimplemented("SetDetailDataSet"_t); }

// The data must be loaded before the template name can be read from the current master record. A
// missing field throws, while an empty name is only reported.
void TpqFacade::LoadSavedDocument() {
  Engine().LoadSavedDocument();
  const pqClientDB::TpqClientDataSet& master = Engine().MasterSet();
  const std::optional<int> field = master.FindField("样式名称"_t);
  if (!field) throw Exception("字段“样式名称”不存在"_t);

  const Text name = master.CurrentText(*field);
  if (name.IsEmpty()) vlUtils::ShowError("无效的打印样式文件名称！"_t);
  // "A" becomes "A.qvk". An empty name stays empty, which GetStyleIndex answers with -1, instead
  // of turning into a bare ".qvk".
  SetTemplateName(ToShortString(name.IsEmpty() ? name : name + ".qvk"_t));
}

// The copy keeps the host's pointer good when a later failure replaces lastError_. It ends with
// the next call of this method.
const char* TpqFacade::GetLastErrorText() {
  lentLastError_ = lastError_;
  return lentLastError_.Gbk().c_str();
}

// Detach passes the reference on to the caller, who then has to release it.
void TpqFacade::GetPrinterSetup(IpqPrinterSetup** setup) { *setup = SharedPrinterSetup().Detach(); }

void TpqFacade::ShowVersionInfo() { TpqEngine::ShowVersionInfo(); }

void TpqFacade::GetVersion(ShortString& version) {
  version = ToShortString(TpqEngine::GetVersionText());
}

// Without a template name the engine is not touched, so this answers -1 even while a batch is
// printing.
int32_t TpqFacade::GetStyleIndex() {
  return templateName_.IsEmpty() ? -1 : PrepareToAsk().GetStyleIndex();
}

void TpqFacade::SetStyleIndex(int32_t value) { Prepare().SetStyleIndex(value); }

const char* TpqFacade::GetStyleNames() {
  lentStyleNames_ = ToCommaText(PrepareToAsk().GetStyleList());
  return lentStyleNames_.Gbk().c_str();
}

void TpqFacade::NewTemplateModel(IpqTemplateIntf** model) { *model = Engine().NewTemplateModel(); }

void TpqFacade::GetStyleTemplateName(int32_t recNumber, ShortString& name) {
  name = ToShortString(EngineToAsk().GetTemplateStore().GetNameByRecNumber(recNumber));
}

void TpqFacade::GetTemplate(IpqTemplateIntf** model) {
  *model = Engine().GetTemplateByName(templateName_);
}

// The name stays set for later operations, even when getting the template throws.
void TpqFacade::OpenTemplate(const char* name, IpqTemplateIntf** model) {
  SetTemplateName(ToShortString(FromHostText(name)));
  GetTemplate(model);
}

// Takes EngineWithSettings, as the content comes from the host and needs no template name. Nothing
// is caught here: a failure reaches the host as an exception and leaves result_ alone.
void TpqFacade::PreviewContent() {
  messageServer_.Poll();
  Run(&TpqFacade::EngineWithSettings, &TpqEngine::PreviewContent);
}

void TpqFacade::PrintContent() {
  messageServer_.Poll();
  Run(&TpqFacade::EngineWithSettings, &TpqEngine::PrintContent);
}

// Hosts call it as they start, where a failure must not stop them.
void TpqFacade::UpdateQvk() {
  // The guard also swallows a refusal by Allow. result_ and lastError_ keep their values.
  crash::Guard([this] { Run(&TpqFacade::Engine, &TpqEngine::UpdateTemplates); });
}

void TpqFacade::SetExpandCallback(ExpandCallback handler) {
  TpqEngine::GenerationHook hook;
  // A handler without code leaves the hook empty, which removes the former callback.
  if (handler.code) {
    hook = [this, handler](TpqEngine&) {
      // Lets the host change data and style from inside the running operation; kOperation returns
      // when the handler ends, also by an exception.
      const ScopedValue calling(activity_, Activity::kCallback);
      handler.code(handler.data, this);
    };
  }
  // The engine goes first: if it refuses, GetExpandCallback still reports the handler that is in
  // force.
  Engine().SetGenerationHook(std::move(hook));
  expandHandler_ = handler;
}

// The config is hex text that decodes to lines of key=value. Lines with another key or no "=" are
// skipped, and of several matching lines the last one wins.
void TpqFacade::SetWatermarkConfig(pqVariant config) {
  for (const Text& line : pqUtils::DecodeHexText(Variant::CopyOf(config).ToText()).Lines()) {
    if (line.Contains('=') && SameText(line.Before('='), pqUtils::WatermarkKeyName())) {
      pqUtils::SetWatermarkText(line.After('='));
    }
  }
}

void TpqFacade::SetDataDirName(const ShortString& name) {
  pqUtils::SetDataDirName(FromShortString(name));
}

void TpqFacade::AddHiddenExportField(const ShortString& fieldName) {
  pqOutput::AddHiddenExportField(FromShortString(fieldName));
}

bool TpqFacade::BeginBatchPrint() {
  // A running batch is no failure here: the engine answers it with false.
  if (activity_ != Activity::kNone) Allow(Activity::kNone);
  // Reached directly, because Engine would throw on a running batch.
  return engine_->BeginBatchPrint();
}

void TpqFacade::EndBatchPrint() {
  Allow(Activity::kNone);
  // Set before Prepare, which copies it to the engine. The dialog stays off for later operations
  // until the host turns it on again.
  showPrintDialog_ = false;
  Prepare().EndBatchPrint();
}

// These three set the engine class and not engine_, so they hold for all reports and work during
// an operation or a batch.
void TpqFacade::SetAllowExport(bool value) { TpqEngine::SetAllowExport(value); }
void TpqFacade::SetAllowPreviewEdit(bool value) { TpqEngine::SetAllowPreviewEdit(value); }
void TpqFacade::SetAllowUpDownloadStyle(bool value) { TpqEngine::SetAllowUpDownloadStyle(value); }

}  // namespace pq::pqFacade
