#include "base/pqUtils.h"

#include <fnmatch.h>

#include <mutex>

#include "foundation/vlCrypter.h"
#include "foundation/vlUtils.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "platform/text/numbers.h"

namespace pq::pqUtils {
namespace {

struct Settings {
  Text dataDirName;
  Text hostWatermark;
  Text configuredWatermark;
  bool showPreviewWatermark = true;
  bool topLeftWatermark = false;
};

// The process's settings, locked while this object lives: Shared()->dataDirName.
class Shared {
 public:
  Settings* operator->() const {
    static auto* const settings = new Settings;
    return settings;
  }

 private:
  static constinit inline std::mutex mutex_;
  std::lock_guard<std::mutex> lock_{mutex_};
};

Path DataDirNamed(const Text& name) {
  const auto folder = files::Inside(vlUtils::ModulePath(), name.IsEmpty() ? "data"_t : name);
  if (!folder) throw Exception(Format("数据目录名“%s”无效，数据目录必须位于程序目录之内"_t, name));
  return *folder / "";
}

Text WithoutStyleNumber(const Text& base) {
  constexpr size_t kNumberSize = 2;
  constexpr size_t kMaxSize = 64;
  if (base.Size() < kNumberSize || !vlUtils::IsNumeric(base.Right(kNumberSize))) return base;
  const Text kept = base.Size() > kMaxSize ? base.Truncated(kMaxSize - 1) : base;
  return kept.Truncated(kept.Size() - kNumberSize);
}

}  // namespace

void SetDataDirName(const Text& name) {
  DataDirNamed(name.Trimmed());
  Shared()->dataDirName = name.Trimmed();
}

Path DataDir() { return DataDirNamed(Shared()->dataDirName); }

Path TempDir() { return DataDir() / "temp/"; }

Path UpdateQvkDir() { return DataDir() / "UPDATEQVK/"; }

Text MakeTemplateName(const Text& name, const Text& ext, int styleIndex, int digits) {
  const size_t separator = name.FindLastOf("\\/:");
  const Text file = separator == Text::npos ? name : name.Mid(separator + 1);
  Text base = WithoutStyleNumber(file.Left(file.FindLastOf(".")));
  if (styleIndex != 0) base += Format("%."_t + IntText(digits) + 'd', int64_t{styleIndex} + 1);
  return base + '.' + ext;
}

Text GetWatermarkText() {
  const Shared shared;
  return shared->hostWatermark.IsEmpty() ? shared->configuredWatermark : shared->hostWatermark;
}

void SetWatermarkText(const Text& text) { Shared()->hostWatermark = text; }

bool HasWatermark() { return !GetWatermarkText().IsEmpty(); }

bool ShowPreviewWatermark() { return Shared()->showPreviewWatermark; }

bool TopLeftWatermark() { return Shared()->topLeftWatermark; }

void SetTopLeftWatermark(bool value) {
  Shared()->topLeftWatermark = value;
  SetConfig("TopLeftWatermark"_t, value ? "YES"_t : Text());
}

void LoadWatermarkSettings() {
  // Reading may show a box, so it comes before the lock.
  const Text text = GetConfig(WatermarkKeyName()).Trimmed();
  const bool hidden = IsConfigYes("HidePreviewWatermark"_t);
  const bool topLeft = IsConfigYes("TopLeftWatermark"_t);
  const Shared shared;
  shared->configuredWatermark = text;
  shared->showPreviewWatermark = !hidden;
  shared->topLeftWatermark = topLeft;
}

Text DecodeHexText(const Text& text) {
  if (text.IsEmpty()) return {};
  const std::optional<uint8_t> seed = vlCrypter::ParseHexByte(text.Left(2));
  if (!seed) throw Exception(Format("“%s”错误"_t, text));
  // Hosts scramble with the same three offsets.
  uint32_t key = *seed + 11;
  const uint32_t multiplier = *seed + 23;
  const uint32_t addend = *seed + 37;
  Text plain;
  for (size_t position = 2; position + 1 < text.Size(); position += 2) {
    const Text pair = text.Mid(position, 2);
    const std::optional<uint8_t> byte = vlCrypter::ParseHexByte(pair);
    if (!byte) throw EConvertError(Format("“%s”不是有效的十六进制数"_t, pair));
    plain += static_cast<char>(*byte ^ key >> 8);
    key = (key + *byte) * multiplier + addend;
  }
  return plain;
}

Text WatermarkKeyName() { return DecodeHexText("5A5712B5B17F58EAB62FF04E3017C4"_t); }

void EnableControls(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) desktop::SetWidgetEnabled(*control, enabled);
}

std::vector<Path> ListFiles(const Path& dir, const Text& mask) {
  const std::string pattern = mask == "*.*"_t ? "*" : mask.Replaced("["_t, "[[]"_t).ToUtf8();
  std::vector<Path> names = files::List(dir.empty() ? vlUtils::HostPath() : dir);
  std::erase_if(names, [&](const Path& name) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) != 0;
  });
  return names;
}

int ParsePercent(const Text& text) {
  if (text.Trimmed().IsEmpty()) return -1;
  const int percent = ParseInt(text.Trimmed().Before('%')).value_or(100);
  return percent >= 25 && percent <= 300 ? percent : 100;
}

}  // namespace pq::pqUtils
