// The report's operations that catch: a failure becomes a result code, a box and a log entry.
#include "base/pqUtils.h"
#include "facade/pqFacade.h"
#include "foundation/vlLog.h"
#include "platform/core/scope.h"
#include "ui/launcher/fuMain.h"

namespace pq::pqFacade {
namespace {

using pqEngine::SaveFiles;
using pqEngine::TpqEngine;

constexpr int32_t kFailed = -1;
constexpr int32_t kFirstStyleResult = 1000;

// Until the result goes, the library's windows open above the one that the user is working in.
auto ForegroundWindowAsOwner() {
  const desktop::WindowHandle former = desktop::OwnerWindow();
  desktop::SetOwnerWindow(desktop::Current().ForegroundWindow());
  return OnExit([former] { desktop::SetOwnerWindow(former); });
}

SaveFiles ToSaveFiles(bool save) { return save ? SaveFiles::kYes : SaveFiles::kNo; }

bool IsQuickPrintConfigured() {
  return pqUtils::IsConfigYes("QUICKPRINTENTER"_t) || pqUtils::IsConfigYes("PRINTQUICKENTER"_t);
}

}  // namespace

void TpqFacade::Attempt(const Text& action, const std::function<void()>& operation, Detail detail) {
  // A callback, or the host's event loop under a window, may give up the last reference.
  const Ref<TpqFacade> alive(this);
  try {
    operation();
  } catch (const std::exception& error) {
    HandleError(error, action, detail);
  }
}

void TpqFacade::HandleError(const std::exception& error, const Text& action, Detail detail) {
  result_ = kFailed;
  lastError_ = vlLog::TvlCustomLog::TranslateMessage(error);
  if (dynamic_cast<const EAbort*>(&error)) return;

  const Text text = action + "时出错！"_t + lastError_;
  // An internal check must tell the log where it failed.
  if (detail == Detail::kNo && DetailOf(error).IsEmpty()) {
    return vlUtils::ShowError(text, vlUtils::LogIt::kYes);
  }
  // Logged first, so that the box can say where.
  vlLog::GetLog().PassToExceptionManager(error);
  vlUtils::ShowError(text + vlLog::GetLog().ElsewhereNote(), vlUtils::LogIt::kNo);
}

void TpqFacade::SetResultFromStyle() {
  result_ = static_cast<int32_t>(int64_t{kFirstStyleResult} + Engine().GetStyleIndex());
}

void TpqFacade::AttemptWithStyle(const Text& action, const Operation& operation) {
  result_ = 0;
  Attempt(action, [&] {
    messageServer_.Poll();
    Run(&TpqFacade::Prepare, operation);
    SetResultFromStyle();
  });
}

void TpqFacade::Print() { AttemptWithStyle("打印"_t, &TpqEngine::Print); }

void TpqFacade::PrintWithoutDialog() {
  showPrintDialog_ = false;
  AttemptWithStyle("打印"_t, [](TpqEngine& engine) {
    engine.Template().Print.QuickPrint = true;
    engine.Print();
  });
}

void TpqFacade::Preview() {
  AttemptWithStyle("打印预览"_t, [](TpqEngine& engine) {
    engine.ShowPrintDialog = true;
    engine.Preview();
  });
}

void TpqFacade::Design() { AttemptWithStyle("设计"_t, &TpqEngine::Design); }

void TpqFacade::Execute() {
  result_ = 0;
  Attempt("打印"_t, [this] {
    Allow(Activity::kNone);
    TpqEngine& engine = Prepare();
    if (IsQuickPrintConfigured() || !engine.ShowPrintDialog) {
      engine.PrintWithoutDialog = pqUtils::IsConfigYes("PrintWithOutDialog"_t);
      return Print();
    }
    const ScopedValue launching(activity_, Activity::kLauncher);
    fuMain::ShowLauncher(*this, engine);
    SetResultFromStyle();
  });
}

void TpqFacade::ExecuteForeground() {
  if (desktop::OwnerWindow() != 0) return Execute();
  const auto owner = ForegroundWindowAsOwner();
  Execute();
}

void TpqFacade::SaveTemplateModel(IpqTemplateIntf* model) {
  result_ = 0;
  Attempt("保存模板"_t, [&] { Engine().SaveTemplateModel(model); });
}

void TpqFacade::ExportData() {
  result_ = 0;
  Attempt("导出Excel"_t, [this] { Run(&TpqFacade::Prepare, &TpqEngine::ExportData); });
}

void TpqFacade::ExportDataForeground() {
  const auto owner = ForegroundWindowAsOwner();
  ExportData();
}

void TpqFacade::ExportDataToFile(const char* fileName) {
  result_ = 0;
  Attempt("导出Excel"_t, [&] {
    LoadSavedDocument();
    const auto owner = ForegroundWindowAsOwner();
    const Text name = FromHostText(fileName);
    if (name.IsEmpty()) throw Exception("导出路径名为空"_t);
    Run(&TpqFacade::Prepare, [&](TpqEngine& engine) { engine.ExportDataToFile(ToPath(name)); });
  });
}

void TpqFacade::LoadDetailFromURL(const char* url, uint8_t dataFormat, bool save) {
  result_ = 0;
  const Text address = FromHostText(url);
  Attempt(
      "加载"_t + (dataFormat == 0 ? "XML"_t : "未知格式"_t) + "明细数据"_t + address,
      [&] { Engine().LoadDetailFromURL(address, dataFormat, ToSaveFiles(save)); }, Detail::kNo);
}

void TpqFacade::LoadData(pqVariant data, int32_t /*dataVersion*/, bool save) {
  result_ = 0;
  Attempt("加载数据"_t, [&] {
    // The host's own text is read where it stands; another value becomes a text of ours, which is
    // freed once it is read.
    const bool isLent = data.type == pqvWideText && data.value.text != nullptr;
    Engine().LoadData(isLent ? pqDataReader::JsonDocument::Borrowing({data.value.text, data.count})
                             : Variant::CopyOf(data).ToText(),
                      ToSaveFiles(save));
  });
}

void TpqFacade::Invoke(const char* command, const char* params) {
  const Text name = FromHostText(command);
  Attempt(name, [&] { commands_.Run(name, FromHostText(params)); });
}

}  // namespace pq::pqFacade
