#include "foundation/vlVersionInfo.h"

#include "foundation/vlUtils.h"
#include "platform/text/numbers.h"

namespace pq::vlVersionInfo {

TvlVersionInfo::TvlVersionInfo(const Path& file) {
  auto block = version::Read(file.empty() ? vlUtils::ModuleFileName() : file);
  if (!block || !block->contains("Translation"_t)) return;
  block_ = std::move(*block);
  HasInfo = true;
  Translation = GetValue("Translation"_t);
  FileVersion = ParseVersion(GetValue("FileVersion"_t));
}

Text TvlVersionInfo::GetValue(const Text& key) const {
  if (!HasInfo) return "N/A"_t;
  const auto found = block_.find(key);
  return found == block_.end() ? Text() : found->second;
}

Text TvlVersionInfo::GetValueByIndex(int index) const {
  constexpr const char* kKeys[] = {
      "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
      "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};
  const char* key = kKeys[CheckedIndex(index, std::size(kKeys))];
  return HasInfo ? GetValue(Text::FromGbk(key)) : Text();
}

Text GetFileVersion(const Path& file) {
  const TvlVersionInfo info(file);
  return info.HasInfo ? info.GetValue("FileVersion"_t) : Text();
}

VersionNumbers ParseVersion(const Text& text) {
  VersionNumbers numbers{};
  const TextList parts = text.Split('.');
  if (parts.size() != numbers.size()) throw Exception(Format("“%s”不是正确的版本号"_t, text));
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = ParseInt(parts[i]).value_or(0);
  return numbers;
}

}  // namespace pq::vlVersionInfo
