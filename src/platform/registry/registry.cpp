// A hive is a UTF-8 file that an administrator can edit:
//
//   [Software\Merid\Vorel\Report]
//   ReportServerHost="styles.example"
//   ReportServerPort=81
//
// Control characters, "%" and "=" are written as "%" and two hexadecimal digits.
#include "platform/registry/registry.h"

#include <unistd.h>

#include <charconv>
#include <map>

#include "platform/desktop/userFolders.h"
#include "platform/files/files.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"

namespace pq::registry {
namespace {

using Values = std::map<Text, Value, LessIgnoringCase>;
// A key that is not listed exists all the same when one below it is.
using Keys = std::map<Text, Values, LessIgnoringCase>;

Path FileOf(Hive hive) {
  if (hive == Hive::kCurrentUser) return desktop::ConfigFolder() / "pq" / "registry.ini";
  const char* folder = std::getenv("PQ_MACHINE_CONFIG");
  return Path(folder != nullptr && *folder != '\0' ? folder : "/etc/pq") / "registry.ini";
}

Text Escaped(const Text& text) {
  Text escaped;
  for (const unsigned char byte : text.Gbk()) {
    if (byte < ' ' || byte == '%' || byte == '=') {
      escaped += Format("%%%.2X"_t, byte);
    } else {
      escaped += byte;
    }
  }
  return escaped;
}

Text Unescaped(const Text& text) {
  Text plain;
  for (size_t i = 0; i < text.Size(); ++i) {
    uint8_t byte = text[i];
    if (byte == '%' && i + 2 < text.Size()) {
      const char* digits = &text.Gbk()[i + 1];
      uint8_t coded = 0;
      if (std::from_chars(digits, digits + 2, coded, 16).ptr == digits + 2) {
        byte = coded;
        i += 2;
      }
    }
    plain += byte;
  }
  return plain;
}

Text WithoutEnds(const Text& text) { return text.Left(text.Size() - 1).Mid(1); }

Value ParseValue(const Text& text) {
  if (const auto number = ParseInt(text)) return *number;
  return Unescaped(text.StartsWith('"') && text.EndsWith("\""_t) ? WithoutEnds(text) : text);
}

Keys Load(const Path& file) {
  Keys keys;
  if (std::error_code ignored; !std::filesystem::exists(file, ignored)) return keys;
  const Text content = Text::FromUtf8(encodings::WithoutUtf8Mark(files::Read(file)));
  Values* values = nullptr;
  for (const Text& line : content.Lines()) {
    if (line.Contains('=') && values != nullptr) {
      (*values)[Unescaped(line.Before('=').Trimmed())] = ParseValue(line.After('=').Trimmed());
    } else if (line.StartsWith('[')) {
      values = &keys[Unescaped(WithoutEnds(line.Trimmed()))];
    }
  }
  return keys;
}

Bytes Serialized(const Keys& keys) {
  Text content;
  for (const auto& [path, values] : keys) {
    content += Format("[%s]\n"_t, Escaped(path));
    for (const auto& [name, value] : values) {
      const Text* text = std::get_if<Text>(&value);
      content += text ? Format("%s=\"%s\"\n"_t, Escaped(name), Escaped(*text))
                      : Format("%s=%d\n"_t, Escaped(name), std::get<int32_t>(value));
    }
    content += '\n';
  }
  return content.ToUtf8();
}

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
    Keys keys = Load(file);
    const Keys former = keys;
    edit(keys);
    if (keys != former) files::ReplaceAtomically(file, Serialized(keys));
  });
}

// Tells the entries of a key and of all below it.
auto IsWithin(const Text& path) {
  return [prefix = path.Upper() + '\\'](const Keys::value_type& entry) {
    return (entry.first.Upper() + '\\').StartsWith(prefix);
  };
}

}  // namespace

Key::Key(Hive hive, const Text& path) : hive_(hive) {
  TextList parts = path.Split('\\');
  std::erase(parts, Text());
  path_ = Join(parts, "\\"_t);
}

bool Key::Exists() const { return std::ranges::any_of(LoadOrNothing(hive_), IsWithin(path_)); }

void Key::Create() const {
  if (!Exists()) Change(hive_, [&](Keys& keys) { keys.try_emplace(path_); });
}

void Key::Delete() const {
  if (Exists()) Change(hive_, [&](Keys& keys) { std::erase_if(keys, IsWithin(path_)); });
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
  Change(hive_, [&](Keys& keys) { keys[path_][name] = value; });
}

}  // namespace pq::registry
