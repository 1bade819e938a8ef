#include "base/pqUtils.h"
#include "platform/files/files.h"
#include "platform/files/replacement.h"
#include "store/pqStore.h"

namespace pq::pqStore {

void TpqTemplateStore::SaveStyle(const Text& name, int styleIndex, const Text& styleName,
                                 ByteView style) {
  const bool isUnnamedBasicStyle = styleIndex == 0 && styleName.IsEmpty();
  WithErrorPrefix(Format("保存“%s”样式 %d(%s) 失败："_t, name, styleIndex, styleName), [&] {
    DoSaveStyle(name, styleIndex, isUnnamedBasicStyle ? "基本样式"_t : styleName, style);
  });
}

std::optional<Bytes> TpqTemplateStore::LoadStyle(const Text& name, int styleIndex) {
  return WithErrorPrefix(Format("读取“%s”样式 %d 出错，\r"_t, name, styleIndex),
                         [&] { return DoLoadStyle(name, styleIndex); });
}

TextList TpqTemplateStore::GetStyleList(const Text& name) {
  return WithErrorPrefix(Format("读取“%s”样式列表失败："_t, name),
                         [&] { return DoGetStyleList(name); });
}

int TpqTemplateStore::GetStyleCount(const Text& name) {
  return WithErrorPrefix("读取样式数量失败："_t, [&] { return DoGetStyleCount(name); });
}

int TpqTemplateStore::GetStyleIndex(const Text& name) {
  return WithErrorPrefix(Format("读取“%s”样式索引失败："_t, name),
                         [&] { return DoGetStyleIndex(name); });
}

void TpqTemplateStore::SetStyleIndex(const Text& name, int styleIndex) {
  WithErrorPrefix(Format("设置“%s”样式索引到 %d 失败："_t, name, styleIndex),
                  [&] { DoSetStyleIndex(name, styleIndex); });
}

TextList TpqTemplateStore::GetTemplateList() {
  return WithErrorPrefix("读取模板列表失败："_t, [&] { return DoGetTemplateList(); });
}

Path TpqTemplateStore::PosDataFileName(const Text& name, int styleIndex) {
  return pqUtils::DataDir() / ToPath(pqUtils::MakeTemplateName(name, "dat"_t, styleIndex));
}

Bytes TpqTemplateStore::LoadPosData(const Text& name, int styleIndex) {
  const Path file = PosDataFileName(name, styleIndex);
  return files::IsFile(file) ? files::Read(file) : Bytes();
}

void TpqTemplateStore::SavePosData(const Text& name, int styleIndex, ByteView layout) {
  if (!layout.empty()) files::ReplaceAtomically(PosDataFileName(name, styleIndex), layout);
}

void TpqTemplateStore::SaveStyleWithPosData(const Text& name, int styleIndex, const Text& styleName,
                                            ByteView style, ByteView layout) {
  if (layout.empty()) return SaveStyle(name, styleIndex, styleName, style);
  files::Replacement posFile({{PosDataFileName(name, styleIndex), layout}},
                             files::Durability::kOnDisk);
  SaveStyle(name, styleIndex, styleName, style);
  posFile.Commit();
}

}  // namespace pq::pqStore
