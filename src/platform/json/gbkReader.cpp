#include "platform/json/gbkReader.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <type_traits>

#include "platform/core/shortcuts.h"
#include "platform/text/encodings.h"

namespace pq::json {
namespace {

// Where the reader cannot tell what Parse would make of the text. It never leaves this file.
struct GiveUp {};

constexpr std::string_view kDateOpening = "/Date(";

// A string as it stands between its quotes, in GBK or in UTF-16. A simple one holds no escapes, and
// in GBK no bytes that would change on their way through Unicode either: in GBK it means what its
// bytes are.
template <class Unit>
struct RawString {
  std::basic_string_view<Unit> units;
  bool isSimple = true;
  bool isAscii = true;
};

// Whether the units begin with the ASCII `word`.
template <class Unit>
bool StartsWith(std::basic_string_view<Unit> units, std::string_view word) {
  return units.size() >= word.size() && std::equal(word.begin(), word.end(), units.begin());
}

// Reads GBK, or the host's UTF-16 as its GBK form would read: there only a no-break space, which
// becomes a blank, and characters in strings differ from ASCII.
template <class Unit>
class GbkParser {
 public:
  using View = std::basic_string_view<Unit>;

  GbkParser(View text, size_t from, Strings strings)
      : begin_(text.data()),
        at_(text.data() + from),
        end_(text.data() + text.size()),
        strings_(strings) {}

  ReadDocument Document(std::span<const Way> ways) {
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
    ReadItems(']', [&] {
      Value element;
      Read(&element, false);
      each(element);
    });
  }

  // The same, but of an object only the first member of each of `names` is read.
  void PickedElements(std::span<const Text> names,
                      const std::function<void(const PickedElement&)>& each) {
    std::vector<Value> values(names.size());
    std::vector<const Value*> members(names.size());
    ReadItems(']', [&] {
      SkipBlanks();
      if (at_ != end_ && *at_ == '{') {
        std::fill(members.begin(), members.end(), nullptr);
        PickMembers(names, values, members);
        each({.whole = nullptr, .members = members});
      } else {
        Value element;
        Read(&element, false);
        each({.whole = &element, .members = {}});
      }
    });
  }

 private:
  // The buffers of one depth, kept from one container to the next so that a row costs one
  // allocation of exactly its size, and rows share their member names.
  struct Level {
    List values;
    std::vector<RawString<Unit>> keys;  // As written, of the latest object.
    SharedNames names;                  // The same decoded, where they are current.
  };

  static bool IsBlank(Unit unit) {
    constexpr char16_t kNoBreakSpace = 0xA0;
    return unit == ' ' || unit == '\n' || unit == '\r' || unit == '\t' ||
           (sizeof(Unit) > 1 && unit == kNoBreakSpace);
  }

  void SkipBlanks() {
    const Unit* at = at_;
    while (at != end_ && IsBlank(*at)) ++at;
    at_ = at;
  }

  bool Take(char expected) {
    if (at_ == end_ || *at_ != Unit(expected)) return false;
    ++at_;
    return true;
  }

  void Expect(std::string_view word) {
    if (!StartsWith(View(at_, end_), word)) throw GiveUp();
    at_ += word.size();
  }

  void Count() {
    if (++valueCount_ > kMaxValues) throw GiveUp();
  }

  // The elements of a list or the members of an object, whose opening bracket has been taken, up
  // to `close`, each read by `readItem`.
  template <class ReadItem>
  void ReadItems(char close, const ReadItem& readItem) {
    SkipBlanks();
    if (Take(close)) return;
    do {
      readItem();
      SkipBlanks();
    } while (Take(','));
    if (!Take(close)) throw GiveUp();
  }

  // A member's name, and the colon after it.
  RawString<Unit> ReadKey() {
    SkipBlanks();
    if (at_ == end_ || *at_ != '"') throw GiveUp();
    const RawString<Unit> key = ScanString();
    SkipBlanks();
    if (!Take(':')) throw GiveUp();
    return key;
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
        const RawString<Unit> raw = ScanString();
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
    ReadItems(']', [&] {
      Read(into && !leaveOut ? &levels_[depth].values.emplace_back() : nullptr, false);
      ++size;
    });
    List values = Leave(depth);
    if (leaveOut) leftOut_.emplace(View(begin_ + begin, end_), size, strings_);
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
    ReadItems('}', [&] {
      const RawString<Unit> key = ReadKey();
      if (into) {
        NoteKey(levels_[depth], key);
      } else {
        Check(key);
      }
      const bool staysOnWay = !nextNames.empty() && TakeName(nextNames, Decode(key));
      Read(into ? &levels_[depth].values.emplace_back() : nullptr, staysOnWay);
      if (staysOnWay) way_.pop_back();
    });
    if (!into) {
      Leave(depth);
      return;
    }
    SharedNames names = NamesOf(levels_[depth]);
    *into = Value(Object(std::move(names), Leave(depth)));
  }

  // From the opening brace on: the first member of each name into `values`, pointed to by
  // `members`; the others are only stepped over.
  void PickMembers(std::span<const Text> names, std::vector<Value>& values,
                   std::vector<const Value*>& members) {
    ++at_;
    size_t position = 0;
    ReadItems('}', [&] {
      const RawString<Unit> key = ReadKey();
      const std::optional<size_t> index = NameIndex(position++, key, names);
      const bool isWanted = index && !members[*index];
      Read(isWanted ? &values[*index] : nullptr, false);
      if (isWanted) members[*index] = &values[*index];
    });
  }

  // Which of `names` the key at `position` of an object is, remembered by its place: the rows of a
  // list mostly write their members alike.
  std::optional<size_t> NameIndex(size_t position, const RawString<Unit>& key,
                                  std::span<const Text> names) {
    if (position < keyIndexes_.size() && keyIndexes_[position].first == key.units) {
      return keyIndexes_[position].second;
    }
    const auto found = std::find(names.begin(), names.end(), Decode(key));
    std::optional<size_t> index;
    if (found != names.end()) index = found - names.begin();
    keyIndexes_.resize(position);
    keyIndexes_.emplace_back(key.units, index);
    return index;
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

  static void NoteKey(Level& level, const RawString<Unit>& key) {
    const size_t position = level.values.size();
    if (position == level.keys.size() || level.keys[position].units != key.units) {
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
      for (const RawString<Unit>& key : level.keys) names.push_back(Decode(key));
      level.names = SharedNames(std::move(names));
    }
    return level.names;
  }

  static bool IsPlain(Unit unit) {
    const auto code = static_cast<std::make_unsigned_t<Unit>>(unit);
    return code >= 0x20 && code < 0x80 && code != '"' && code != '\\';
  }

  // From the opening quote on, past the closing one. It works on a copy of `at_`, which a compiler
  // must otherwise write back after each byte: a byte that is read could be a byte of `at_`.
  RawString<Unit> ScanString() {
    const Unit* at = at_ + 1;
    const Unit* const first = at;
    bool isSimple = true;
    bool isAscii = true;
    for (;;) {
      while (at != end_ && IsPlain(*at)) ++at;
      if (at == end_) throw GiveUp();
      const auto unit = static_cast<std::make_unsigned_t<Unit>>(*at);
      if (unit == '"') break;
      if (unit == '\\') {
        // What follows is checked where the string is decoded.
        if (end_ - at < 2) throw GiveUp();
        isSimple = false;
        at += 2;
      } else if (unit < 0x80) {
        throw GiveUp();  // A control character.
      } else {
        isAscii = false;
        at += ScanCharacter(at, isSimple);
      }
    }
    at_ = at + 1;
    return {.units = View(first, at), .isSimple = isSimple, .isAscii = isAscii};
  }

  // The units of the character beyond ASCII at `at`.
  size_t ScanCharacter(const Unit* at, bool& isSimple) const {
    if constexpr (sizeof(Unit) > 1) {
      return 1;  // Its GBK form is simple, whatever it is.
    } else {
      const ByteView rest(at, end_);
      if (rest.size() >= 2 && encodings::IsStableGbkPair(rest[0], rest[1])) return 2;
      isSimple = false;
      return encodings::GbkCharSize(rest, 0);
    }
  }

  // The string as it stands in the document's GBK form.
  static Text GbkOf(const RawString<Unit>& raw) {
    if constexpr (sizeof(Unit) == 1) {
      return Text::FromGbk(raw.units);
    } else {
      return Text::FromUtf16(raw.units);
    }
  }

  // As Parse decodes the same string: anything else goes the way of its UTF-8 form.
  Text Decode(const RawString<Unit>& raw) const {
    if (raw.isSimple) return ConvertJsonDate(GbkOf(raw));
    return ParseUtf8('"' + GbkOf(raw).ToUtf8() + '"', strings_).AsString();
  }

  // Throws where decoding would.
  void Check(const RawString<Unit>& raw) const {
    if (!raw.isSimple || StartsWith(raw.units, kDateOpening)) Decode(raw);
  }

  // As JSON writes them. An integer that does not fit 64 bits becomes the nearest double, as Parse
  // reads it.
  void ReadNumber(Value* into) {
    const Unit* const start = at_;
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
    // Where nothing is kept, only a number that may lie beyond a double needs reading.
    constexpr ptrdiff_t kShortestOutOfRange = 300;
    if (!into && (whole || !Exponent(start)) && at_ - start < kShortestOutOfRange) return;
    const ByteView digits = DigitsOf(start);
    if (whole) {
      int64_t integer = 0;
      const auto [next, failure] = std::from_chars(digits.begin(), digits.end(), integer);
      if (failure == std::errc() && next == digits.end()) {
        if (into) *into = Value(integer);
        return;
      }
    }
    double real = 0;
    const auto [next, failure] = std::from_chars(digits.begin(), digits.end(), real);
    if (failure != std::errc() || next != digits.end()) throw GiveUp();
    if (into) *into = Value(real);
  }

  // The number from `start` to `at_`, as bytes.
  ByteView DigitsOf(const Unit* start) {
    if constexpr (sizeof(Unit) > 1) {
      number_.assign(start, at_);
      return number_;
    } else {
      return ByteView(start, at_);
    }
  }

  // Whether the number from `start` to `at_` has one.
  bool Exponent(const Unit* start) const {
    return std::find_if(start, at_, [](char c) { return c == 'e' || c == 'E'; }) != at_;
  }

  void Digits() {
    const Unit* at = at_;
    while (at != end_ && *at >= '0' && *at <= '9') ++at;
    if (at == at_) throw GiveUp();
    at_ = at;
  }

  const Unit* const begin_;
  const Unit* at_;
  const Unit* const end_;
  const Strings strings_;
  std::string number_;  // The units of a number in UTF-16, as bytes.
  std::vector<std::pair<View, std::optional<size_t>>> keyIndexes_;  // Of PickMembers.
  std::span<const Way> ways_;
  Way way_;  // Of the value being read, while it stands on a way.
  std::optional<ListInText> leftOut_;
  std::deque<Level> levels_ = std::deque<Level>(1);  // References stay valid as it grows.
  size_t depth_ = 0;
  size_t valueCount_ = 0;
};

}  // namespace

void ListInText::ForEach(const std::function<void(const Value&)>& each) const {
  std::visit(
      [&](auto text) {
        try {
          GbkParser(text, 0, strings_).Elements(each);
        } catch (const GiveUp&) {
          Assert(false);  // The whole document was read before.
        }
      },
      text_);
}

void ListInText::ForEachPicking(std::span<const Text> names,
                                const std::function<void(const PickedElement&)>& each) const {
  std::visit(
      [&](auto text) {
        try {
          GbkParser(text, 0, strings_).PickedElements(names, each);
        } catch (const GiveUp&) {
          Assert(false);  // The whole document was read before.
        }
      },
      text_);
}

template <class View>
std::optional<ReadDocument> Read(View text, std::span<const Way> ways, Strings strings) {
  if (!shortcuts::Enabled()) return std::nullopt;
  try {
    return GbkParser(text, 0, strings).Document(ways);
  } catch (const GiveUp&) {
    return std::nullopt;
  } catch (const Exception&) {
    return std::nullopt;  // Parse may word it otherwise, or find a syntax error before it.
  }
}

std::optional<ReadDocument> ReadGbk(ByteView gbk, std::span<const Way> ways, Strings strings) {
  return Read(gbk, ways, strings);
}

std::optional<ReadDocument> ReadUtf16(std::u16string_view utf16, std::span<const Way> ways,
                                      Strings strings) {
  return Read(utf16, ways, strings);
}

}  // namespace pq::json
