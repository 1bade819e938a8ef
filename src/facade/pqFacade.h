// The object behind every IpqReport. It belongs to the host's thread.
#pragma once

#include <functional>

#include "engine/pqEngine.h"
#include "facade/jsonCommands.h"
#include "printing/pqMessageServer.h"

namespace pq::pqFacade {

// Made with MakeRef. pq/pqReportIntf.h describes the methods.
class TpqFacade final : public Counted<IpqReport> {
 public:
  TpqFacade();

  void SetAppHandle(int32_t handle) override;
  uint8_t GetStoreKind() override;
  void SetStoreKind(uint8_t kind) override;
  void GetTemplateName(ShortString& name) override { name = ToShortString(templateName_); }
  void SetTemplateName(const ShortString& name) override { templateName_ = FromShortString(name); }
  void GetMasterData(pqVariant& data) override;
  void SetMasterData(pqVariant data) override;
  void GetDetailData(pqVariant& data) override;
  void SetDetailData(pqVariant data) override;
  void GetMasterDataSet() override;
  void SetMasterDataSet() override;
  void GetDetailDataSet() override;
  void SetDetailDataSet() override;
  bool GetShowPrintDialog() override { return showPrintDialog_; }
  void SetShowPrintDialog(bool value) override { showPrintDialog_ = value; }
  int32_t GetPrintedPageCount() override { return engine_->PagesPrinted; }
  int32_t GetResult() override { return result_; }
  const char* GetLastErrorText() override;
  void GetPrinterSetup(IpqPrinterSetup** setup) override;
  void Print() override;
  void Preview() override;
  void Design() override;
  void Execute() override;
  void ShowVersionInfo() override;
  void GetVersion(ShortString& version) override;
  int32_t GetStyleIndex() override;
  void SetStyleIndex(int32_t value) override;
  const char* GetStyleNames() override;
  void NewTemplateModel(IpqTemplateIntf** model) override;
  void SaveTemplateModel(IpqTemplateIntf* model) override;
  void LoadMasterFile() override { Engine().LoadMasterFile(); }
  void LoadDetailFile() override { Engine().LoadDetailFile(); }
  void GetStyleTemplateName(int32_t recNumber, ShortString& name) override;
  void ExportData() override;
  void GetTemplate(IpqTemplateIntf** model) override;
  void OpenTemplate(const char* name, IpqTemplateIntf** model) override;
  void BeginContent(IpqContentIntf** content) override { *content = Engine().BeginContent(); }
  void CheckPageOverflow() override { Engine().CheckPageOverflow(); }
  void NextPage() override { Engine().NextPage(); }
  void PreviewContent() override;
  void PrintContent() override;
  void UpdateQvk() override;
  void LoadDetailFromURL(const char* url, uint8_t dataFormat, bool save) override;
  void GetExpandCallback(ExpandCallback& handler) override { handler = expandHandler_; }
  void SetExpandCallback(ExpandCallback handler) override;
  void SetWatermarkConfig(pqVariant config) override;
  void LoadData(pqVariant data, int32_t dataVersion, bool save) override;
  void ExportDataForeground() override;
  void SetDataDirName(const ShortString& name) override;
  void AddHiddenExportField(const ShortString& fieldName) override;
  int32_t GetPrintTimes() override { return pqEngine::GetPrintTimes(); }
  int32_t GetExportTimes() override { return pqEngine::GetExportTimes(); }
  void SetPrintTimesLimit(int32_t limit) override { pqEngine::SetPrintTimesLimit(limit); }
  bool BeginBatchPrint() override;
  void EndBatchPrint() override;
  void SetAllowExport(bool value) override;
  void Invoke(const char* command, const char* params) override;
  void PrintWithoutDialog() override;
  void ExportDataToFile(const char* fileName) override;
  void SetPrintButtonVisible(bool value) override { pqEngine::SetPrintButtonVisible(value); }
  void ExecuteForeground() override;
  void SetAllowPreviewEdit(bool value) override;
  void SetAllowUpDownloadStyle(bool value) override;
  void Reserved66(int32_t, int32_t, int32_t) override {}
  void Reserved67(int32_t, int32_t, int32_t) override {}
  void Reserved68() override {}
  void Reserved69() override {}

  // Throws while the batch worker or a running operation has it.
  pqEngine::TpqEngine& Engine();
  // Loads the data files as this process saved them last, and takes the template name from the
  // master data.
  void LoadSavedDocument();

 private:
  enum class Detail { kNo, kYes };
  // What the report is in the middle of, from the least to the most exclusive. The host gets to
  // call it meanwhile from its expand callback, and from its event loop, which runs under windows.
  enum class Activity {
    kNone,
    kLauncher,   // Waiting for the user to start an operation.
    kCallback,   // The host may change the style and the data, but start no operation.
    kOperation,  // Pages or cells are in use: the host may only ask.
  };
  using Operation = std::function<void(pqEngine::TpqEngine&)>;

  ~TpqFacade() override;

  // Throws while the batch worker has the engine, or the report is busier than `busiest`.
  void Allow(Activity busiest) const;
  // For a question that changes nothing.
  pqEngine::TpqEngine& EngineToAsk();
  pqEngine::TpqEngine& PrepareToAsk();
  // Both hand the engine what the host has set; Prepare also the template name.
  pqEngine::TpqEngine& EngineWithSettings();
  pqEngine::TpqEngine& Prepare();
  // Gets the engine ready, and keeps it for `operation` alone.
  void Run(pqEngine::TpqEngine& (TpqFacade::*ready)(), const Operation& operation);
  // An operation that catches: its failure goes to HandleError.
  void Attempt(const Text& action, const std::function<void()>& operation,
               Detail detail = Detail::kYes);
  // The same for those whose result tells the style.
  void AttemptWithStyle(const Text& action, const Operation& operation);
  void HandleError(const std::exception& error, const Text& action, Detail detail);
  void SetResultFromStyle();

  // Shared with the batch worker, which may outlive the report.
  const std::shared_ptr<pqEngine::TpqEngine> engine_;
  pqMessageServer::TpqMessageServer messageServer_;
  JsonCommands commands_{*this};
  Activity activity_ = Activity::kNone;
  Text templateName_;
  bool showPrintDialog_;
  int32_t result_ = 0;
  Text lastError_;
  ExpandCallback expandHandler_{};

  // What the host's results point into.
  Text lentLastError_;
  Text lentStyleNames_;
  std::optional<LentVariant> lentMaster_;
  std::optional<LentVariant> lentDetail_;
};

}  // namespace pq::pqFacade
