#include "platform/registry/hiveFile.h"

#include <charconv>

#include "platform/text/encodings.h"
#include "platform/text/format.h"
#include "platform/text/numbers.h"

namespace pq::registry {
namespace {

// Control characters, "%", "=" and bytes that begin no character are written as "%" and two
// hexadecimal digits. So are, in a name, a first character that would make it read as a comment
// and blanks at either end, which reading trims.
Text Escaped(const Text& text, bool isName = false) {
  Text escaped;
  for (size_t position = 0; position < text.Size();) {
    const size_t size = text.CharSizeAt(position);
    const unsigned char byte = text[position];
    const bool atEnd = position == 0 || position + 1 == text.Size();
    const bool wouldBeLost =
        isName && atEnd && (byte == ' ' || (position == 0 && (byte == ';' || byte == '#')));
    if (size == 1 && (byte < ' ' || byte >= 0x80 || byte == '%' || byte == '=' || wouldBeLost)) {
      escaped += Format("%%%.2X"_t, byte);
    } else {
      escaped += text.Mid(position, size);
    }
    position += size;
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

std::string KeyLine(const Text& key) { return Format("[%s]"_t, Escaped(key)).ToUtf8(); }

std::string ValueText(const Value& value) {
  const Text* text = std::get_if<Text>(&value);
  return (text ? Format("\"%s\""_t, Escaped(*text)) : IntText(std::get<int32_t>(value))).ToUtf8();
}

std::string ValueLine(const Text& name, const Value& value) {
  return Escaped(name, true).ToUtf8() + "=" + ValueText(value);
}

std::string_view EndOf(std::string_view line) {
  if (line.ends_with("\r\n")) return "\r\n";
  return line.ends_with('\n') ? "\n" : "";
}

bool IsComment(const Text& trimmed) { return trimmed.StartsWith(';') || trimmed.StartsWith('#'); }

}  // namespace

HiveFile::HiveFile(std::string_view content) {
  while (!content.empty()) {
    const size_t end = std::min(content.find('\n'), content.size() - 1) + 1;
    lines_.push_back({.bytes = std::string(content.substr(0, end))});
    content.remove_prefix(end);
  }
  Classify();
}

void HiveFile::Classify() {
  const Text* key = nullptr;
  for (Line& line : lines_) {
    std::string_view bytes = line.bytes;
    if (&line == &lines_.front()) bytes = encodings::WithoutUtf8Mark(bytes);
    bytes.remove_suffix(EndOf(bytes).size());
    // Characters beyond GBK only make a name that matches none of ours.
    const Text text = Text::FromUtf8(bytes).Trimmed();
    line.kind = Kind::kOther;
    if (IsComment(text)) continue;
    if (text.Contains('=') && key != nullptr) {
      line = {std::move(line.bytes), Kind::kValue, Unescaped(text.Before('=').Trimmed()), *key,
              text.After('=').Trimmed()};
    } else if (text.StartsWith('[')) {
      line = {std::move(line.bytes), Kind::kKey, Unescaped(WithoutEnds(text))};
      key = &line.name;
    }
  }
}

Keys HiveFile::Read() const {
  Keys keys;
  for (const Line& line : lines_) {
    if (line.kind == Kind::kKey) keys.try_emplace(line.name);
    if (line.kind == Kind::kValue) keys[line.key][line.name] = ParseValue(line.value);
  }
  return keys;
}

std::string HiveFile::Content() const {
  std::string content;
  for (const Line& line : lines_) content += line.bytes;
  return content;
}

void HiveFile::SetValue(const Text& key, const Text& name, const Value& value) {
  std::optional<size_t> after;
  for (size_t i = lines_.size(); i-- > 0;) {
    const Line& line = lines_[i];
    const bool inKey =
        line.kind != Kind::kOther && SameText(line.kind == Kind::kKey ? line.name : line.key, key);
    if (inKey && line.kind == Kind::kValue && SameText(line.name, name)) {
      // The name keeps its spelling and its blanks.
      const std::string_view bytes = line.bytes;
      lines_[i].bytes = std::string(bytes.substr(0, bytes.find('=') + 1)) + ValueText(value) +
                        std::string(EndOf(bytes));
      return Classify();
    }
    if (inKey && !after) after = i + 1;
  }
  if (!after) {
    AddKey(key);
    after = lines_.size() - 1;
  }
  Insert(*after, ValueLine(name, value) + "\n");
}

void HiveFile::AddKey(const Text& key) {
  Insert(lines_.size(), KeyLine(key) + "\n");
  Insert(lines_.size(), "\n");
}

void HiveFile::RemoveKeys(const std::function<bool(const Text&)>& isGone) {
  bool inGone = false;
  std::erase_if(lines_, [&](const Line& line) {
    if (line.kind == Kind::kKey) inGone = isGone(line.name);
    return inGone;
  });
  Classify();
}

void HiveFile::Insert(size_t position, std::string bytes) {
  if (position > 0 && EndOf(lines_[position - 1].bytes).empty()) lines_[position - 1].bytes += '\n';
  lines_.insert(lines_.begin() + static_cast<ptrdiff_t>(position), {.bytes = std::move(bytes)});
  Classify();
}

}  // namespace pq::registry
