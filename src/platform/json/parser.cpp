#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/shortcuts.h"
#include "platform/json/gbkReader.h"
#include "platform/json/json.h"
#include "platform/text/dateTime.h"
#include "platform/text/numbers.h"

namespace pq::json {
namespace {

// Turns the parser's events into values. Each depth keeps its buffers from one container to the
// next, so that a row costs one allocation of exactly its size.
class TreeBuilder final : public nlohmann::json::json_sax_t {
 public:
  TreeBuilder(ByteView utf8, Strings strings) : utf8_(utf8), strings_(strings), levels_(1) {}

  Value TakeRoot() { return std::move(levels_.front().values.front()); }

  bool null() override { return Add(); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(int64_t value) override { return Add(value); }
  bool number_unsigned(uint64_t value) override {
    return std::in_range<int64_t>(value) ? Add(static_cast<int64_t>(value))
                                         : Add(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) override { return Add(value); }
  bool string(std::string& value) override { return Add(Decode(value)); }
  bool binary(binary_t&) override { return false; }

  bool start_array(size_t) override { return Enter(); }
  bool end_array() override { return Add(Leave()); }

  bool start_object(size_t) override { return Enter(); }
  bool key(std::string& name) override {
    Level& level = levels_[depth_];
    const size_t position = level.values.size();
    if (position == level.keys.size() || level.keys[position] != name) {
      level.keys.resize(position);
      level.keys.push_back(name);
      level.names = {};
    }
    return true;
  }
  bool end_object() override {
    SharedNames names = NamesOf(levels_[depth_]);
    return Add(Object(std::move(names), Leave()));
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
    const ByteView read = utf8_.substr(0, std::max<size_t>(position, 1) - 1);
    const ByteView line = read.substr(read.rfind('\n') + 1);
    const auto beginsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    throw EJsonSyntax(Format("JSON 格式错误（第 %d 行第 %d 个字符）"_t,
                             std::count(read.begin(), read.end(), '\n') + 1,
                             std::count_if(line.begin(), line.end(), beginsCharacter) + 1));
  }

 private:
  struct Level {
    List values;
    // The undecoded member names of the latest object, and the same decoded when they are current.
    std::vector<std::string> keys;
    SharedNames names;
  };

  Text Decode(const std::string& utf8) const {
    Text text = Text::FromUtf8(utf8);
    if (strings_ == Strings::kExact && text.ToUtf8() != utf8) throw ENotGbk(text);
    return ConvertJsonDate(std::move(text));
  }

  SharedNames NamesOf(Level& level) const {
    if (!level.names || (*level.names).size() != level.values.size()) {
      level.keys.resize(level.values.size());
      TextList names(level.keys.size());
      std::transform(level.keys.begin(), level.keys.end(), names.begin(),
                     [this](const std::string& key) { return Decode(key); });
      level.names = SharedNames(std::move(names));
    }
    return level.names;
  }

  template <class... Content>
  bool Add(Content&&... content) {
    if (++valueCount_ > kMaxValues) throw EJsonSyntax("JSON 数据过大"_t);
    levels_[depth_].values.emplace_back(std::forward<Content>(content)...);
    return true;
  }

  bool Enter() {
    if (depth_ == kMaxDepth) throw EJsonSyntax(Format("JSON 嵌套超过 %d 层"_t, kMaxDepth));
    if (++depth_ == levels_.size()) levels_.emplace_back();
    return true;
  }

  List Leave() {
    List& buffer = levels_[depth_--].values;
    List values(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.end()));
    buffer.clear();
    return values;
  }

  ByteView utf8_;
  Strings strings_;
  std::vector<Level> levels_;
  size_t depth_ = 0;
  size_t valueCount_ = 0;
};

// Reads a document as nlohmann's parser does and calls the builder in the same order, in less than
// half its time. It gives up at the first thing that it does not read, a syntax error above all:
// then nlohmann's parser reads the document again, and words the error.
template <class Builder>
class QuickReader {
 public:
  QuickReader(ByteView utf8, Builder& builder)
      : at_(utf8.data()), end_(utf8.data() + utf8.size()), builder_(builder) {}

  // False where it gave up.
  bool Read() {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (ByteView(at_, end_).starts_with(kByteOrderMark)) at_ += kByteOrderMark.size();
    for (;;) {
      const Step step = Value();
      if (step == Step::kFailed) return false;
      if (step == Step::kOpened) continue;
      const Step next = AfterValue();
      if (next == Step::kFailed) return false;
      if (next == Step::kEnded) {
        SkipBlanks();
        return at_ == end_;
      }
    }
  }

 private:
  enum class Step {
    kFailed,
    kOpened,  // A list or an object that is not empty: a value follows.
    kDone,    // A whole value.
    kMore,    // Another value of the open list or object follows.
    kEnded,   // The document's value is whole.
  };

  static constexpr size_t kUnknownSize = static_cast<size_t>(-1);

  void SkipBlanks() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Take(char expected) {
    if (at_ == end_ || *at_ != expected) return false;
    ++at_;
    return true;
  }

  Step Value() {
    SkipBlanks();
    if (at_ == end_) return Step::kFailed;
    switch (*at_) {
      case '[':
        ++at_;
        builder_.start_array(kUnknownSize);
        open_.push_back(']');
        SkipBlanks();
        if (!Take(']')) return Step::kOpened;
        open_.pop_back();
        builder_.end_array();
        return Step::kDone;
      case '{':
        ++at_;
        builder_.start_object(kUnknownSize);
        open_.push_back('}');
        SkipBlanks();
        if (!Take('}')) return Key() ? Step::kOpened : Step::kFailed;
        open_.pop_back();
        builder_.end_object();
        return Step::kDone;
      case '"':
        if (!String()) return Step::kFailed;
        builder_.string(buffer_);
        return Step::kDone;
      case 't':
        if (!Word("true")) return Step::kFailed;
        builder_.boolean(true);
        return Step::kDone;
      case 'f':
        if (!Word("false")) return Step::kFailed;
        builder_.boolean(false);
        return Step::kDone;
      case 'n':
        if (!Word("null")) return Step::kFailed;
        builder_.null();
        return Step::kDone;
      default:
        return Number() ? Step::kDone : Step::kFailed;
    }
  }

  // Closes what the value ends, up to the list or object that goes on.
  Step AfterValue() {
    while (!open_.empty()) {
      SkipBlanks();
      if (Take(',')) return open_.back() == ']' || Key() ? Step::kMore : Step::kFailed;
      if (!Take(open_.back())) return Step::kFailed;
      if (open_.back() == ']') {
        builder_.end_array();
      } else {
        builder_.end_object();
      }
      open_.pop_back();
    }
    return Step::kEnded;
  }

  // A member's name and the colon after it.
  bool Key() {
    SkipBlanks();
    if (at_ == end_ || *at_ != '"' || !String()) return false;
    builder_.key(buffer_);
    SkipBlanks();
    return Take(':');
  }

  bool Word(std::string_view word) {
    if (!ByteView(at_, end_).starts_with(word)) return false;
    at_ += word.size();
    return true;
  }

  // Into buffer_, from the opening quote on.
  bool String() {
    buffer_.clear();
    ++at_;
    for (;;) {
      const char* const run = at_;
      while (at_ != end_ && IsPlain(*at_)) ++at_;
      buffer_.append(run, at_);
      if (at_ == end_) return false;
      const unsigned char byte = *at_;
      if (byte == '"') {
        ++at_;
        return true;
      }
      if (byte == '\\') {
        if (!Escape()) return false;
      } else if (byte < 0x80 || !Character()) {
        return false;  // A control character, or bytes that are no UTF-8.
      }
    }
  }

  static bool IsPlain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
  }

  // One well-formed character of two to four bytes.
  bool Character() {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(at_[i]); };
    const unsigned char lead = byte(0);
    size_t size = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      size = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      size = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<size_t>(end_ - at_) < size) return false;
    if (byte(1) < low || byte(1) > high) return false;
    for (size_t i = 2; i < size; ++i) {
      if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
    }
    buffer_.append(at_, size);
    at_ += size;
    return true;
  }

  bool Escape() {
    if (end_ - at_ < 2) return false;
    const char kind = at_[1];
    at_ += 2;
    switch (kind) {
      case '"':
      case '\\':
      case '/':
        buffer_ += kind;
        return true;
      case 'b':
        buffer_ += '\b';
        return true;
      case 'f':
        buffer_ += '\f';
        return true;
      case 'n':
        buffer_ += '\n';
        return true;
      case 'r':
        buffer_ += '\r';
        return true;
      case 't':
        buffer_ += '\t';
        return true;
      case 'u':
        return CodePoint();
      default:
        return false;
    }
  }

  // After "\u": four hexadecimal digits, and a second four for a pair of surrogates.
  bool CodePoint() {
    char32_t code = 0;
    if (!Hex(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      char32_t second = 0;
      if (!Word("\\u") || !Hex(second) || second < 0xDC00 || second > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
    }
    AppendUtf8(code);
    return true;
  }

  bool Hex(char32_t& code) {
    if (end_ - at_ < 4) return false;
    unsigned value = 0;
    const auto [next, failure] = std::from_chars(at_, at_ + 4, value, 16);
    if (failure != std::errc() || next != at_ + 4) return false;
    code = value;
    at_ += 4;
    return true;
  }

  void AppendUtf8(char32_t code) {
    const auto add = [&](unsigned bits) { buffer_ += static_cast<char>(bits); };
    if (code < 0x80) {
      add(code);
    } else if (code < 0x800) {
      add(0xC0 | code >> 6);
      add(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      add(0xE0 | code >> 12);
      add(0x80 | (code >> 6 & 0x3F));
      add(0x80 | (code & 0x3F));
    } else {
      add(0xF0 | code >> 18);
      add(0x80 | (code >> 12 & 0x3F));
      add(0x80 | (code >> 6 & 0x3F));
      add(0x80 | (code & 0x3F));
    }
  }

  // As JSON writes them. An integer that does not fit 64 bits becomes the nearest double, as in
  // nlohmann's parser; one that does not fit a double is left to that parser.
  bool Number() {
    const char* const start = at_;
    Take('-');
    if (!Take('0')) {
      if (!Digits()) return false;
    }
    bool whole = true;
    if (Take('.')) {
      whole = false;
      if (!Digits()) return false;
    }
    if (Take('e') || Take('E')) {
      whole = false;
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    if (whole) {
      int64_t integer = 0;
      const auto [next, failure] = std::from_chars(start, at_, integer);
      if (failure == std::errc() && next == at_) {
        builder_.number_integer(integer);
        return true;
      }
    }
    double real = 0;
    const auto [next, failure] = std::from_chars(start, at_, real);
    if (failure != std::errc() || next != at_) return false;
    builder_.number_float(real, {});
    return true;
  }

  bool Digits() {
    const char* const first = at_;
    while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    return at_ != first;
  }

  const char* at_;
  const char* const end_;
  Builder& builder_;
  std::vector<char> open_;  // The closing bracket of each open list and object.
  std::string buffer_;
};

}  // namespace

Value Parse(const Text& text, Strings strings) {
  if (std::optional<ReadDocument> read = ReadGbk(text.Gbk(), {}, strings)) {
    return std::move(read->root);
  }
  return ParseUtf8(text.ToUtf8(), strings);
}

Value ParseUtf8(ByteView utf8, Strings strings) {
  if (shortcuts::Enabled()) {
    TreeBuilder builder(utf8, strings);
    if (QuickReader(utf8, builder).Read()) return builder.TakeRoot();
  }
  TreeBuilder builder(utf8, strings);
  Assert(nlohmann::json::sax_parse(utf8.begin(), utf8.end(), &builder));
  return builder.TakeRoot();
}

Text ConvertJsonDate(Text text) {
  constexpr std::string_view kOpening = "/Date(";
  constexpr std::string_view kClosing = ")/";
  if (text.Size() <= kOpening.size() || !text.Gbk().starts_with(kOpening)) return text;

  using namespace std::chrono;
  const Text rest = text.Mid(kOpening.size());
  const Text count = rest.Left(rest.Size() - std::min(rest.Size(), kClosing.size()));
  const local_seconds moment{duration_cast<seconds>(milliseconds(ToInt64(count))) + hours(8)};
  if (moment < local_days(year(1) / 1 / 1) || moment >= local_days(year(10000) / 1 / 1)) {
    throw EConvertError(Format("日期“%s”超出范围"_t, text));
  }
  return DateTimeText(moment);
}

}  // namespace pq::json
