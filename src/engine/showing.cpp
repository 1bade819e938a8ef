// What the engine puts on the screen: the preview, the designer and its information boxes.
#include "base/pqResource.h"
#include "base/pqUtils.h"
#include "engine/pqEngine.h"
#include "foundation/vlVersionInfo.h"
#include "platform/core/scope.h"

namespace pq::pqEngine {

using pqProgressor::TpqProgressor;

// False means that the POS library has shown the document itself, so the caller must not open the
// preview window.
bool TpqEngine::PreparePreview() {
  if (IsPOSTemplate()) {
    POSPreview();
    return false;
  }
  TpqProgressor progress;
  Prepare(&progress);
  content_.ApplyToPrinter();
  return true;
}

void TpqEngine::Preview() {
  if (PreparePreview()) PreviewPages(ShowStyles::kYes);
}

void TpqEngine::PreviewPages(ShowStyles showStyles) { Windows().ShowPreview(*this, showStyles); }

void TpqEngine::PreviewContent() {
  // Printing while generating can drop pages once they are printed, so the preview makes sure that
  // they are there again.
  GenerateAgainAfterPrint();
  // While this is set, Print() called from the preview window prints the shown content at once,
  // past the POS branch and the template's printer setup. The scope restores the old value also
  // when the window throws.
  const ScopedValue previewing(isPreviewingContent_, true);
  content_.ApplyToPrinter();
  PreviewPages(ShowStyles::kNo);
}

int TpqEngine::PrepareAndCountPages() {
  // Without this, pages from an earlier run could be counted instead of those that the present
  // template gives.
  Invalidate(TemplateToo::kYes);
  TpqProgressor progress;
  Prepare(&progress);
  return TotalPages();
}

void TpqEngine::Design() { Windows().ShowDesigner(*this); }

void TpqEngine::SetAllowExport(bool allow) {
  pqUtils::SetConfig("AllowExport"_t, allow ? Text() : "NO"_t);
}

void TpqEngine::SetAllowPreviewEdit(bool allow) {
  pqUtils::SetConfig("AllowPreviewEdit"_t, allow ? Text() : "NO"_t);
}

void TpqEngine::SetAllowUpDownloadStyle(bool allow) {
  pqUtils::SetConfig("ALLOWUPDOWNLOADSTYLE"_t, allow ? "YES"_t : "NO"_t);
}

void TpqEngine::ShowVersionInfo() {
  const vlVersionInfo::TvlVersionInfo version;
  vlUtils::ShowInfoFmt("%s\r\n%s\r\n当前版本：%s\r\n发布日期：%s"_t,
                       pqResource::LoadResString(pqResource::kAbout), Text::Repeat('-', 40),
                       version.GetValue("FileVersion"_t), version.GetValue("InternalName"_t));
}

Text TpqEngine::GetVersionText() {
  return FromPath(vlUtils::ModuleFileName().filename()) + " 版本: "_t +
         vlVersionInfo::TvlVersionInfo().GetValue("FileVersion"_t);
}

void TpqEngine::TestAllTemplates() {
  pqStore::TpqTemplateStore& store = GetTemplateStore();
  // Otherwise the test would make the basic style every template's selected one.
  const ScopedValue tracking(store.TrackSelectedStyle, false);
  const TextList names = store.GetTemplateList();

  TextList failures;
  TpqProgressor progress("正在测试"_t, static_cast<int>(names.size()));
  for (const Text& name : names) {
    // Caught for each template, so one that fails is listed and the rest are still tested.
    try {
      // Loads into a temporary, which leaves the engine's own template alone. A template without
      // style 0 is tried with empty bytes.
      pqModel::TpqTemplate().LoadFromStream(store.LoadStyle(name, 0).value_or(Bytes()),
                                            pqModel::PaperUse::kKeepPaper);
    } catch (const std::exception& error) {
      failures.push_back(Format("加载[%s]失败, 错误原因:%s"_t, name, MessageOf(error)));
    }
    progress.StepIt();
  }
  // Finished by hand, because the destructor would run only after the user has closed the box.
  progress.Finish();
  vlUtils::ShowInfo(failures.empty() ? "测试所有报表加载成功"_t : Join(failures, "\r\n"_t));
}

// The windows must be set before a preview, the designer or a print that asks for options.
EngineWindows& TpqEngine::Windows() const {
  Assert(windows_ != nullptr);
  return *windows_;
}

}  // namespace pq::pqEngine
