#include "platform/json/gbkReader.h"

#include <algorithm>
#include <charconv>
#include <deque>

#include "platform/core/shortcuts.h"
#include "platform/text/encodings.h"

namespace pq::json {
namespace {

// Where the reader cannot tell what Parse would make of the text. It never leaves this file.
struct GiveUp {};

constexpr std::string_view kDateOpening = "/Date(";

// A string as it stands between its quotes. A simple one holds neither escapes nor bytes that
// would change on their way through Unicode, so it means what its bytes are.
struct RawString {
  ByteView bytes;
  bool isSimple = true;
};

class GbkParser {
 public:
  GbkParser(ByteView gbk, size_t from, Strings strings)
      : at_(gbk.data() + from), end_(gbk.data() + gbk.size()), strings_(strings) {}

  ReadDocument Document(const char* begin, std::span<const Way> ways) {
    begin_ = begin;
    ways_ = ways;
    ReadDocument document;
    Read(&document.root, !ways.empty());
    SkipBlanks();
    if (at_ != end_) throw GiveUp();
    document.leftOut = std::move(leftOut_);
    return document;
  }

  // The elements of a list whose opening bracket lies just before.
  void Elements(const std::function<void(const Value&)>& each) {
    SkipBlanks();
    if (Take(']')) return;
    do {
      Value element;
      Read(&element, false);
      each(element);
      SkipBlanks();
    } while (Take(','));
    if (!Take(']')) throw GiveUp();
  }

 private:
  // The buffers of one depth, kept from one container to the next so that a row costs one
  // allocation of exactly its size, and rows share their member names.
  struct Level {
    List values;
    std::vector<RawString> keys;  // As written, of the latest object.
    SharedNames names;            // The same decoded, where they are current.
  };

  void SkipBlanks() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Take(char expected) {
    if (at_ == end_ || *at_ != expected) return false;
    ++at_;
    return true;
  }

  void Expect(std::string_view word) {
    if (!ByteView(at_, end_).starts_with(word)) throw GiveUp();
    at_ += word.size();
  }

  void Count() {
    if (++valueCount_ > kMaxValues) throw GiveUp();
  }

  // Into `into`; only checked where that is null.
  void Read(Value* into, bool onWay) {
    SkipBlanks();
    if (at_ == end_) throw GiveUp();
    Count();
    switch (*at_) {
      case '[':
        return ReadList(into, onWay);
      case '{':
        return ReadObject(into, onWay);
      case '"': {
        const RawString raw = ScanString();
        if (into) {
          *into = Value(Decode(raw));
        } else {
          Check(raw);
        }
        return;
      }
      case 't':
        Expect("true");
        if (into) *into = Value(true);
        return;
      case 'f':
        Expect("false");
        if (into) *into = Value(false);
        return;
      case 'n':
        Expect("null");
        if (into) *into = Value();
        return;
      default:
        return ReadNumber(into);
    }
  }

  size_t Enter() {
    if (depth_ == kMaxDepth) throw GiveUp();
    if (++depth_ == levels_.size()) levels_.emplace_back();
    return depth_;
  }

  // The values gathered at `depth`, in a list of exactly their size.
  List Leave(size_t depth) {
    --depth_;
    List& buffer = levels_[depth].values;
    List values(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.end()));
    buffer.clear();
    return values;
  }

  bool IsWholeWay() const { return std::find(ways_.begin(), ways_.end(), way_) != ways_.end(); }

  void ReadList(Value* into, bool onWay) {
    ++at_;
    const size_t depth = Enter();
    const bool leaveOut = onWay && into && !leftOut_ && IsWholeWay();
    const size_t begin = at_ - begin_;
    size_t size = 0;
    SkipBlanks();
    if (!Take(']')) {
      do {
        Read(into && !leaveOut ? &levels_[depth].values.emplace_back() : nullptr, false);
        ++size;
        SkipBlanks();
      } while (Take(','));
      if (!Take(']')) throw GiveUp();
    }
    List values = Leave(depth);
    if (leaveOut) leftOut_.emplace(begin, size, strings_);
    if (into) *into = Value(std::move(values));
  }

  // The names that a member of the object at the end of `way_` must have to stay on a way, each
  // once.
  std::vector<Text> NextNames() const {
    std::vector<Text> names;
    for (const Way& way : ways_) {
      const bool goesOn =
          way.size() > way_.size() && std::equal(way_.begin(), way_.end(), way.begin());
      if (goesOn && std::find(names.begin(), names.end(), way[way_.size()]) == names.end()) {
        names.push_back(way[way_.size()]);
      }
    }
    return names;
  }

  void ReadObject(Value* into, bool onWay) {
    ++at_;
    const size_t depth = Enter();
    std::vector<Text> nextNames = onWay ? NextNames() : std::vector<Text>();
    SkipBlanks();
    if (!Take('}')) {
      do {
        SkipBlanks();
        if (at_ == end_ || *at_ != '"') throw GiveUp();
        const RawString key = ScanString();
        SkipBlanks();
        if (!Take(':')) throw GiveUp();
        if (into) {
          NoteKey(levels_[depth], key);
        } else {
          Check(key);
        }
        const bool staysOnWay = !nextNames.empty() && TakeName(nextNames, Decode(key));
        Read(into ? &levels_[depth].values.emplace_back() : nullptr, staysOnWay);
        if (staysOnWay) way_.pop_back();
        SkipBlanks();
      } while (Take(','));
      if (!Take('}')) throw GiveUp();
    }
    if (!into) {
      Leave(depth);
      return;
    }
    SharedNames names = NamesOf(levels_[depth]);
    *into = Value(Object(std::move(names), Leave(depth)));
  }

  // Whether `name` is among `names`, which then lose it so that a second member of the same name
  // does not count; a match goes on `way_`.
  bool TakeName(std::vector<Text>& names, Text name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return false;
    names.erase(found);
    way_.push_back(std::move(name));
    return true;
  }

  static void NoteKey(Level& level, const RawString& key) {
    const size_t position = level.values.size();
    if (position == level.keys.size() || level.keys[position].bytes != key.bytes) {
      level.keys.resize(position);
      level.keys.push_back(key);
      level.names = {};
    }
  }

  SharedNames NamesOf(Level& level) const {
    if (!level.names || (*level.names).size() != level.values.size()) {
      level.keys.resize(level.values.size());
      TextList names;
      names.reserve(level.keys.size());
      for (const RawString& key : level.keys) names.push_back(Decode(key));
      level.names = SharedNames(std::move(names));
    }
    return level.names;
  }

  static bool IsPlain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
  }

  // From the opening quote on, past the closing one.
  RawString ScanString() {
    ++at_;
    const char* const first = at_;
    bool isSimple = true;
    for (;;) {
      while (at_ != end_ && IsPlain(*at_)) ++at_;
      if (at_ == end_) throw GiveUp();
      const auto byte = static_cast<unsigned char>(*at_);
      if (byte == '"') break;
      if (byte == '\\') {
        // What follows is checked where the string is decoded.
        if (end_ - at_ < 2) throw GiveUp();
        isSimple = false;
        at_ += 2;
      } else if (byte < 0x80) {
        throw GiveUp();  // A control character.
      } else if (end_ - at_ >= 2 && encodings::IsStableGbkPair(byte, at_[1])) {
        at_ += 2;
      } else {
        isSimple = false;
        at_ += encodings::GbkCharSize(ByteView(at_, end_), 0);
      }
    }
    const RawString raw{.bytes = ByteView(first, at_), .isSimple = isSimple};
    ++at_;
    return raw;
  }

  // As Parse decodes the same string: anything else goes the way of its UTF-8 form.
  Text Decode(const RawString& raw) const {
    if (raw.isSimple) return ConvertJsonDate(Text::FromGbk(raw.bytes));
    return ParseUtf8('"' + encodings::GbkToUtf8(raw.bytes) + '"', strings_).AsString();
  }

  // Throws where decoding would.
  void Check(const RawString& raw) const {
    if (!raw.isSimple || raw.bytes.starts_with(kDateOpening)) Decode(raw);
  }

  // As JSON writes them. An integer that does not fit 64 bits becomes the nearest double, as Parse
  // reads it.
  void ReadNumber(Value* into) {
    const char* const start = at_;
    Take('-');
    if (!Take('0')) Digits();
    bool whole = true;
    if (Take('.')) {
      whole = false;
      Digits();
    }
    if (Take('e') || Take('E')) {
      whole = false;
      if (!Take('+')) Take('-');
      Digits();
    }
    if (whole) {
      int64_t integer = 0;
      const auto [next, failure] = std::from_chars(start, at_, integer);
      if (failure == std::errc() && next == at_) {
        if (into) *into = Value(integer);
        return;
      }
    }
    double real = 0;
    const auto [next, failure] = std::from_chars(start, at_, real);
    if (failure != std::errc() || next != at_) throw GiveUp();
    if (into) *into = Value(real);
  }

  void Digits() {
    const char* const first = at_;
    while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    if (at_ == first) throw GiveUp();
  }

  const char* begin_ = nullptr;
  const char* at_;
  const char* const end_;
  const Strings strings_;
  std::span<const Way> ways_;
  Way way_;  // Of the value being read, while it stands on a way.
  std::optional<ListInText> leftOut_;
  std::deque<Level> levels_ = std::deque<Level>(1);  // References stay valid as it grows.
  size_t depth_ = 0;
  size_t valueCount_ = 0;
};

}  // namespace

void ListInText::ForEach(ByteView gbk, const std::function<void(const Value&)>& each) const {
  try {
    GbkParser(gbk, begin_, strings_).Elements(each);
  } catch (const GiveUp&) {
    Assert(false);  // The whole document was read before.
  }
}

std::optional<ReadDocument> ReadGbk(ByteView gbk, std::span<const Way> ways, Strings strings) {
  if (!shortcuts::Enabled()) return std::nullopt;
  try {
    return GbkParser(gbk, 0, strings).Document(gbk.data(), ways);
  } catch (const GiveUp&) {
    return std::nullopt;
  } catch (const Exception&) {
    return std::nullopt;  // Parse may word it otherwise, or find a syntax error before it.
  }
}

}  // namespace pq::json
