// Four sections: a registry file as a person may have written it, the key, the name and the value
// written into it; a value of digits is written as a number.
#include "harness/harness.h"
#include "platform/files/files.h"
#include "platform/registry/hiveFile.h"
#include "platform/registry/registry.h"
#include "platform/text/numbers.h"
#include "support/sandbox.h"

namespace pq::fuzz {
namespace {

using namespace registry;

Path HiveFileName() { return test::Sandbox() / "user-config/pq/registry.ini"; }

std::vector<std::string_view> LinesOf(std::string_view content) {
  std::vector<std::string_view> lines;
  while (!content.empty()) {
    const size_t end = std::min(content.find('\n'), content.size());
    lines.push_back(content.substr(0, end));
    content.remove_prefix(std::min(end + 1, content.size()));
  }
  return lines;
}

// All but a few lines in one place stay as they were.
void CheckOtherLines(std::string_view former, std::string_view written) {
  const std::vector<std::string_view> before = LinesOf(former);
  const std::vector<std::string_view> after = LinesOf(written);
  const auto [beforeEnd, afterEnd] = std::ranges::mismatch(before, after);
  const auto [beforeStart, afterStart] =
      std::mismatch(before.rbegin(), std::make_reverse_iterator(beforeEnd), after.rbegin(),
                    std::make_reverse_iterator(afterEnd));
  Require(beforeStart.base() - beforeEnd <= 1 && afterStart.base() - afterEnd <= 3,
          "a write changes the line of its value only");
}

// As a Key names it: without empty parts.
Text KeyPath(const Text& key) {
  TextList parts = key.Split('\\');
  std::erase(parts, Text());
  return Join(parts, "\\"_t);
}

// What the file says, but for the value written.
Keys OtherValues(std::string_view content, const Text& path, const Text& name) {
  Keys keys = HiveFile(content).Read();
  const Text key = KeyPath(path);
  if (const auto found = keys.find(key); found != keys.end()) {
    found->second.erase(name);
    if (found->second.empty()) keys.erase(found);
  }
  return keys;
}

}  // namespace

bool Run(ByteView input) {
  const std::vector<ByteView> sections = Sections(input, 4);
  const Text key = InputText(sections[1]);
  const Text name = InputText(sections[2]);
  const std::optional<int32_t> number = ParseInt(InputText(sections[3]));
  const Value value = number ? Value(*number) : Value(InputText(sections[3]));

  const std::string former(sections[0]);
  files::MakeFolder(HiveFileName().parent_path());
  files::ReplaceAtomically(HiveFileName(), former);
  const Key written(Hive::kCurrentUser, key);
  if (!Succeeds([&] { written.Write(name, value); })) return false;

  const Bytes content = files::Read(HiveFileName());
  Require(written.Read(name) == value, "a value reads as it was written");
  CheckOtherLines(former, content);
  Require(OtherValues(content, key, name) == OtherValues(former, key, name),
          "a write changes no other value");
  return true;
}

}  // namespace pq::fuzz
