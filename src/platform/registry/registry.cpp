// A hive is a UTF-8 file that an administrator can edit (see hiveFile.h):
//
//   [Software\Merid\Vorel\Report]
//   ; the server of shared styles
//   ReportServerHost="styles.example"
//   ReportServerPort=81
#include "platform/registry/registry.h"

#include <unistd.h>

#include <algorithm>

#include "platform/desktop/userFolders.h"
#include "platform/files/files.h"
#include "platform/registry/hiveFile.h"
#include "platform/text/numbers.h"

namespace pq::registry {
namespace {

Path FileOf(Hive hive) {
  if (hive == Hive::kCurrentUser) return desktop::ConfigFolder() / "pq" / "registry.ini";
  const char* folder = std::getenv("PQ_MACHINE_CONFIG");
  return Path(folder != nullptr && *folder != '\0' ? folder : "/etc/pq") / "registry.ini";
}

std::string ContentOf(const Path& file) {
  if (std::error_code ignored; !std::filesystem::exists(file, ignored)) return {};
  return files::Read(file);
}

Keys Load(const Path& file) { return HiveFile(ContentOf(file)).Read(); }

Keys LoadOrNothing(Hive hive) {
  try {
    return Load(FileOf(hive));
  } catch (const files::EFileError&) {
    return {};
  }
}

void Change(Hive hive, auto&& edit) {
  WithErrorPrefix<ERegistryException>("写入注册表失败："_t, [&] {
    const Path file = FileOf(hive);
    files::MakeFolder(file.parent_path());
    const files::FolderLock lock(file.parent_path());
    const std::string former = ContentOf(file);
    HiveFile changed(former);
    edit(changed);
    if (const std::string content = changed.Content(); content != former) {
      files::ReplaceAtomically(file, content);
    }
  });
}

// Tells a key and all below it.
auto IsWithin(const Text& path) {
  return [prefix = path.Upper() + '\\'](const Text& key) {
    return (key.Upper() + '\\').StartsWith(prefix);
  };
}

}  // namespace

Key::Key(Hive hive, const Text& path) : hive_(hive) {
  TextList parts = path.Split('\\');
  std::erase(parts, Text());
  path_ = Join(parts, "\\"_t);
}

bool Key::Exists() const {
  const auto isWithin = IsWithin(path_);
  return std::ranges::any_of(LoadOrNothing(hive_),
                             [&](const Keys::value_type& entry) { return isWithin(entry.first); });
}

void Key::Create() const {
  if (!Exists()) Change(hive_, [&](HiveFile& hive) { hive.AddKey(path_); });
}

void Key::Delete() const {
  if (Exists()) Change(hive_, [&](HiveFile& hive) { hive.RemoveKeys(IsWithin(path_)); });
}

std::optional<Value> Key::Read(const Text& name) const {
  const Values values = LoadOrNothing(hive_)[path_];
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

std::optional<Text> Key::ReadText(const Text& name) const {
  const std::optional<Value> value = Read(name);
  if (!value) return std::nullopt;
  const Text* text = std::get_if<Text>(&*value);
  return text ? *text : IntText(std::get<int32_t>(*value));
}

bool Key::CanChange() const {
  // A change makes the missing folders and replaces the file within the hive's folder.
  Path folder = FileOf(hive_).parent_path();
  std::error_code ignored;
  while (!std::filesystem::exists(folder, ignored)) {
    if (folder == folder.parent_path()) return false;
    folder = folder.parent_path();
  }
  return std::filesystem::is_directory(folder, ignored) && access(folder.c_str(), W_OK | X_OK) == 0;
}

void Key::Write(const Text& name, const Value& value) const {
  Change(hive_, [&](HiveFile& hive) { hive.SetValue(path_, name, value); });
}

}  // namespace pq::registry
