#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/json/json.h"
#include "platform/text/dateTime.h"
#include "platform/text/numbers.h"

namespace pq::json {
namespace {

// Turns the parser's events into values. Each depth keeps its buffers from one container to the
// next, so that a row costs one allocation of exactly its size.
class TreeBuilder final : public nlohmann::json::json_sax_t {
 public:
  explicit TreeBuilder(ByteView utf8) : utf8_(utf8), levels_(1) {}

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

  static Text Decode(const std::string& utf8) { return ConvertJsonDate(Text::FromUtf8(utf8)); }

  static SharedNames NamesOf(Level& level) {
    if (!level.names || (*level.names).size() != level.values.size()) {
      level.keys.resize(level.values.size());
      TextList names(level.keys.size());
      std::transform(level.keys.begin(), level.keys.end(), names.begin(), Decode);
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
  std::vector<Level> levels_;
  size_t depth_ = 0;
  size_t valueCount_ = 0;
};

}  // namespace

Value Parse(const Text& text) { return ParseUtf8(text.ToUtf8()); }

Value ParseUtf8(ByteView utf8) {
  TreeBuilder builder(utf8);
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
