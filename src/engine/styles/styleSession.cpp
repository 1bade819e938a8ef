/*
 * Makes the template store on first use and keeps the chosen template, its style index and the
 * loaded style in step. A new name or index marks the loaded style as forgotten, and a new name
 * also drops the index. Nothing is reloaded here by itself: whoever needs the style must check for
 * that and call LoadStyle().
 */
#include "engine/styles/styleSession.h"

#include "foundation/vlIni.h"
#include "foundation/vlLog.h"
#include "foundation/vlUtils.h"
#include "store/templateName.h"

namespace pq::pqEngine {
namespace {

// A bill still prints for a user whose settings cannot be written.
void RememberLastTemplate(const Text& name) {
  try {
    vlIni::TvlIni& ini = vlIni::Ini();
    if (ini.ReadString(vlIni::ReportSection(), "LastTemplate"_t, {}) == name) return;
    ini.WriteString(vlIni::ReportSection(), "LastTemplate"_t, name);
  } catch (const registry::ERegistryException& error) {
    vlLog::GetLog().LogError(error.Message());
  }
}

}  // namespace

std::unique_ptr<pqStore::TpqTemplateStore> TpqTemplateStoreFactory::CreateStore(StoreKind kind) {
  if (kind == StoreKind::kDbf) {
    throw Exception("Pressel 10.1.5.225 起不支持 DBF 存储，请与Vantor公司联系"_t);
  }
  Assert(kind == StoreKind::kDatabase);
  try {
    // A failure to construct the DAO store leads to ADO; a failure there reaches the caller.
    return std::make_unique<pqStore::TpqDAOStore>();
  } catch (const std::exception&) {
    vlLog::GetLog().Log("启用ADO访问Access数据库!"_t, vlLog::TvlLogType::kInformation);
    return std::make_unique<pqStore::TpqADOStore>();
  }
}

pqStore::TpqTemplateStore& StyleSession::GetTemplateStore() {
  if (!store_) {
    store_ = TpqTemplateStoreFactory::CreateStore(Kind);
    store_->TrackSelectedStyle = !BatchMode;
  }
  return *store_;
}

bool StyleSession::SetTemplateName(const Text& name) {
  Text normal = pqStore::NormalTemplateName(name);
  // Compared after normalising, so another spelling of the same template keeps the loaded style.
  if (SameText(normal, templateName_)) return false;

  RememberLastTemplate(normal);
  templateName_ = std::move(normal);
  template_.TemplateName = vlUtils::NameBeforeDot(templateName_);
  // Makes GetStyleIndex() ask the store which style the new template uses.
  styleIndex_ = -1;
  ForgetLoadedStyle();
  return true;
}

int StyleSession::GetStyleIndex() {
  if (styleIndex_ < 0) styleIndex_ = GetTemplateStore().GetStyleIndex(templateName_);
  return styleIndex_;
}

bool StyleSession::SetStyleIndex(int index) {
  // After a change of template the known index is -1, so even the index that the store would have
  // named is written and counts as a change.
  if (index == styleIndex_) return false;
  // The store goes first: if it throws, the index and the loaded style stay as they were.
  GetTemplateStore().SetStyleIndex(templateName_, index);
  styleIndex_ = index;
  ForgetLoadedStyle();
  return true;
}

void StyleSession::LoadStyle(int index) {
  const std::optional<Bytes> style = GetTemplateStore().LoadStyle(templateName_, index);
  if (!style) throw Exception(Format("读取“%s”样式 %d 出错，\r样式不存在"_t, templateName_, index));
  template_.LoadFromStream(*style);
  isStyleLoaded_ = true;
}

void StyleSession::SaveStyle(int index, const Text& styleName) {
  Assert(!templateName_.IsEmpty());
  GetTemplateStore().SaveStyle(templateName_, index, styleName, template_.SaveToStream());
}

}  // namespace pq::pqEngine
