#include "platform/pipeline/pdfJoin.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/exception.h"

namespace pq::pipeline {
namespace {

[[noreturn]] void Unreadable() { throw Exception("无法生成 PDF 文件"_t); }

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; }
bool IsDelimiter(char c) { return std::string_view("()<>[]{}/%").find(c) != ByteView::npos; }

// The tokens of PDF's syntax outside streams, as far as a copy needs them.
class Tokens {
 public:
  struct Token {
    size_t begin;
    size_t end;
  };

  explicit Tokens(ByteView text) : text_(text) {}

  std::optional<Token> Next() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    if (at_ >= text_.size()) return std::nullopt;
    const size_t begin = at_;
    const char c = text_[at_++];
    if (c == '(') {
      SkipString();
    } else if (c == '<' && Peek() != '<') {
      while (at_ < text_.size() && text_[at_++] != '>') {
      }
    } else if ((c == '<' || c == '>') && Peek() == c) {
      ++at_;
    } else if (c == '%') {
      while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
    } else if (c == '/' || !IsDelimiter(c)) {
      while (at_ < text_.size() && !IsSpace(text_[at_]) && !IsDelimiter(text_[at_])) ++at_;
    }
    return Token{begin, at_};
  }

  ByteView Of(const Token& token) const {
    return text_.substr(token.begin, token.end - token.begin);
  }

 private:
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void SkipString() {
    for (int depth = 1; at_ < text_.size() && depth > 0; ++at_) {
      const char c = text_[at_];
      if (c == '\\') {
        ++at_;
      } else {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      }
    }
  }

  ByteView text_;
  size_t at_ = 0;
};

std::optional<int> NumberIn(ByteView token) {
  int number = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
  if (error != std::errc() || end != token.data() + token.size() || number < 0) return std::nullopt;
  return number;
}

// The objects that the value of `key` in `dictionary` refers to: one reference or an array.
std::vector<int> ReferencesOf(ByteView dictionary, ByteView key) {
  Tokens tokens(dictionary);
  std::optional<Tokens::Token> token;
  while ((token = tokens.Next()) && tokens.Of(*token) != key) {
  }
  if (!token) return {};
  token = tokens.Next();
  const bool isArray = token && tokens.Of(*token) == "[";
  if (isArray) token = tokens.Next();
  std::vector<int> numbers;
  std::vector<int> objects;
  for (; token; token = tokens.Next()) {
    const ByteView word = tokens.Of(*token);
    if (const std::optional<int> number = NumberIn(word)) {
      numbers.push_back(*number);
    } else if (word == "R" && numbers.size() >= 2) {
      objects.push_back(numbers[numbers.size() - 2]);
      numbers.clear();
      if (!isArray) break;
    } else {
      break;
    }
  }
  return objects;
}

int ReferenceOf(ByteView dictionary, ByteView key) {
  const std::vector<int> objects = ReferencesOf(dictionary, key);
  if (objects.size() != 1) Unreadable();
  return objects.front();
}

// An object's text up to its stream, if it has one.
ByteView HeadOf(ByteView object) {
  Tokens tokens(object);
  while (const std::optional<Tokens::Token> token = tokens.Next()) {
    if (tokens.Of(*token) == "stream") return object.substr(0, token->begin);
  }
  return object;
}

// The name that is the value of `key` in `dictionary`, if it is one.
std::optional<ByteView> NameOf(ByteView dictionary, ByteView key) {
  Tokens tokens(dictionary);
  std::optional<Tokens::Token> token;
  while ((token = tokens.Next()) && tokens.Of(*token) != key) {
  }
  if (token) token = tokens.Next();
  if (!token || !tokens.Of(*token).starts_with('/')) return std::nullopt;
  return tokens.Of(*token);
}

// A font subset's name begins with a tag of six capitals and a plus sign, as in /ABCDEF+Ming.
constexpr size_t kTagSize = 6;
bool IsSubsetName(ByteView name) {
  if (name.size() < kTagSize + 3 || name[kTagSize + 1] != '+') return false;
  return std::all_of(name.begin() + 1, name.begin() + 1 + kTagSize,
                     [](char c) { return c >= 'A' && c <= 'Z'; });
}

// One part, as QPdfWriter leaves it: objects numbered from 1, and one table of where they are.
class Part {
 public:
  explicit Part(Bytes file) : file_(std::move(file)) {
    size_t at = file_.rfind("startxref");
    if (at == Bytes::npos) Unreadable();
    const size_t end = at;
    at += 9;
    const std::optional<int> table = NumberIn(TakeWord(at));
    if (!table || static_cast<size_t>(*table) >= end) Unreadable();
    ReadTable(*table);
    const size_t trailer = file_.find("trailer", *table);
    if (trailer == Bytes::npos || trailer > end) Unreadable();
    const ByteView dictionary = ByteView(file_).substr(trailer, end - trailer);
    info_ = ReferenceOf(dictionary, "/Info");
    catalog_ = ReferenceOf(dictionary, "/Root");
    pageTree_ = ReferenceOf(Body(catalog_), "/Pages");
    pages_ = ReferencesOf(Body(pageTree_), "/Kids");
    if (pages_.empty()) Unreadable();
  }

  ByteView Header() const { return ByteView(file_).substr(0, spans_.front().begin); }
  int Size() const { return static_cast<int>(places_.size()); }
  int Info() const { return info_; }
  int Catalog() const { return catalog_; }
  int PageTree() const { return pageTree_; }
  const std::vector<int>& Pages() const { return pages_; }

  struct Span {
    int object;
    size_t begin;
    size_t end;
  };
  // Objects in the order of the file.
  const std::vector<Span>& Spans() const { return spans_; }
  ByteView Of(const Span& span) const {
    return ByteView(file_).substr(span.begin, span.end - span.begin);
  }

 private:
  // The next word from `at` on, which it passes.
  ByteView TakeWord(size_t& at) const {
    const size_t begin = std::min(file_.find_first_not_of(" \r\n", at), file_.size());
    at = std::min(file_.find_first_of(" \r\n", begin), file_.size());
    return ByteView(file_).substr(begin, at - begin);
  }

  // "xref", then sections of a first number, a count and entries of 20 bytes, then "trailer".
  void ReadTable(size_t table) {
    size_t at = table;
    if (TakeWord(at) != "xref") Unreadable();
    for (size_t next = at; TakeWord(next) != "trailer"; next = at) {
      const std::optional<int> first = NumberIn(TakeWord(at));
      const std::optional<int> count = NumberIn(TakeWord(at));
      at = file_.find_first_not_of(" \r\n", at);
      // No number can be larger than the file, whose objects take more than a byte each.
      if (!first || !count || at == Bytes::npos || static_cast<size_t>(*first) > file_.size() ||
          at + size_t{20} * *count > file_.size()) {
        Unreadable();
      }
      places_.resize(std::max(places_.size(), static_cast<size_t>(*first) + *count));
      for (int entry = 0; entry < *count; ++entry, at += 20) {
        const ByteView line = ByteView(file_).substr(at, 20);
        const std::optional<int> offset = NumberIn(line.substr(0, 10));
        if (!offset || static_cast<size_t>(*offset) >= table) Unreadable();
        if (line[17] == 'n' && *offset > 0) places_[*first + entry] = *offset;
      }
    }
    for (size_t object = 1; object < places_.size(); ++object) {
      if (places_[object]) spans_.push_back({static_cast<int>(object), *places_[object], 0});
    }
    if (spans_.empty()) Unreadable();
    std::ranges::sort(spans_, {}, &Span::begin);
    for (size_t i = 0; i < spans_.size(); ++i) {
      spans_[i].end = i + 1 < spans_.size() ? spans_[i + 1].begin : table;
    }
  }

  ByteView Body(int object) const {
    const auto span = std::ranges::find(spans_, object, &Span::object);
    if (span == spans_.end()) Unreadable();
    return Of(*span);
  }

  const Bytes file_;
  std::vector<std::optional<size_t>> places_;  // By object number.
  std::vector<Span> spans_;
  int info_ = 0;
  int catalog_ = 0;
  int pageTree_ = 0;
  std::vector<int> pages_;
};

// Writes the joined file, and keeps where each object went.
class Joiner {
 public:
  explicit Joiner(const std::function<void(ByteView)>& write) : write_(write) {}

  void Add(const Part& part) {
    const bool isFirst = places_.empty();
    const int base = isFirst ? 0 : static_cast<int>(places_.size()) - 1;
    if (isFirst) {
      places_.resize(1);
      info_ = part.Info();
      catalog_ = part.Catalog();
      pageTree_ = part.PageTree();
    }
    const auto renumbered = [&](int object) {
      if (object == part.PageTree()) return pageTree_;
      if (object <= 0 || object >= part.Size()) Unreadable();
      return object + base;
    };
    std::vector<int>& pages = pagesOfParts_.emplace_back();
    for (const int page : part.Pages()) pages.push_back(renumbered(page));
    const std::map<int, Bytes> fontNames = FontNamesOf(part);

    if (isFirst) Write(part.Header());
    places_.resize(static_cast<size_t>(base + part.Size()));
    for (const Part::Span& span : part.Spans()) {
      const bool isOwn =
          span.object == part.PageTree() ||
          (!isFirst && (span.object == part.Info() || span.object == part.Catalog()));
      if (isOwn) continue;
      const auto fontName = fontNames.find(span.object);
      const Renumbering copy = Renumbered(part.Of(span), renumbered,
                                          fontName == fontNames.end() ? "" : fontName->second);
      WriteObject(span.object + base, copy.head);
      Write(copy.rest);
    }
  }

  void Finish(std::span<const PageOfPart> pages) {
    size_t pageCount = 0;
    for (const std::vector<int>& pagesOfPart : pagesOfParts_) pageCount += pagesOfPart.size();
    if (pages.size() != pageCount) Unreadable();
    Bytes tree = "<<\n/Type /Pages\n/Kids \n[\n";
    for (const PageOfPart& page : pages) {
      if (page.part < 0 || page.part >= std::ssize(pagesOfParts_) || page.page < 0 ||
          page.page >= std::ssize(pagesOfParts_[page.part])) {
        Unreadable();
      }
      tree += std::to_string(pagesOfParts_[page.part][page.page]) + " 0 R\n";
    }
    tree += "]\n/Count " + std::to_string(pages.size()) + "\n>>\nendobj\n";
    WriteObject(pageTree_, Header(pageTree_) + tree);
    // What the parts had for the document as a whole.
    for (size_t object = 1; object < places_.size(); ++object) {
      if (!places_[object]) {
        WriteObject(static_cast<int>(object), Header(static_cast<int>(object)) + "null\nendobj\n");
      }
    }

    const uint64_t table = written_;
    Bytes text = "xref\n0 " + std::to_string(places_.size()) + "\n0000000000 65535 f \n";
    for (size_t object = 1; object < places_.size(); ++object) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                    static_cast<unsigned long long>(*places_[object]));
      text += entry;
    }
    text += "trailer\n<<\n/Size " + std::to_string(places_.size()) + "\n/Info " +
            std::to_string(info_) + " 0 R\n/Root " + std::to_string(catalog_) +
            " 0 R\n>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
    Write(text);
  }

 private:
  static Bytes Header(int object) { return std::to_string(object) + " 0 obj\n"; }

  // The names that the fonts of `part` take in the joined file, by their objects. Each part embeds
  // subsets of its own, which Qt tags by their objects' numbers, and so alike in every part: each
  // subset gets a tag that no other has, and its font and the composite font above that font take
  // the same name, as they would name the subset.
  std::map<int, Bytes> FontNamesOf(const Part& part) {
    std::map<int, Bytes> names;
    for (const Part::Span& span : part.Spans()) {
      const std::optional<ByteView> name = NameOf(HeadOf(part.Of(span)), "/FontName");
      if (name && IsSubsetName(*name))
        names[span.object] = "/" + NextTag() + Bytes(name->substr(kTagSize + 1));
    }
    // A font names its descriptor, a composite font the font below it.
    for (const ByteView key : {"/FontDescriptor", "/DescendantFonts"}) {
      for (const Part::Span& span : part.Spans()) {
        const std::vector<int> named = ReferencesOf(HeadOf(part.Of(span)), key);
        if (named.size() != 1 || !names.contains(named.front())) continue;
        if (NameOf(HeadOf(part.Of(span)), "/BaseFont")) names[span.object] = names[named.front()];
      }
    }
    return names;
  }

  // Six capitals, different each time.
  Bytes NextTag() {
    Bytes tag;
    for (int number = tagsGiven_++; tag.size() < kTagSize; number /= 26) {
      tag += static_cast<char>('A' + number % 26);
    }
    return tag;
  }

  // An object's text, up to its last reference before any stream, and the rest, which stays as it
  // is: streams are most of a file, so they are not copied.
  struct Renumbering {
    Bytes head;
    ByteView rest;
  };

  // `text` with its own number and the references before its stream renumbered, and the name of a
  // font, where it has one, `fontName` unless that is empty.
  template <class Renumber>
  static Renumbering Renumbered(ByteView text, Renumber renumbered, ByteView fontName) {
    Tokens tokens(text);
    const std::optional<Tokens::Token> number = tokens.Next();
    const std::optional<Tokens::Token> generation = tokens.Next();
    const std::optional<Tokens::Token> keyword = tokens.Next();
    if (!number || !generation || !keyword || tokens.Of(*keyword) != "obj") Unreadable();
    Bytes copy;
    size_t copied = number->begin;
    std::optional<Tokens::Token> before[2];
    const auto replace = [&](const Tokens::Token& token, ByteView by) {
      copy.append(text.substr(copied, token.begin - copied));
      copy += by;
      copied = token.end;
    };
    const std::optional<int> own = NumberIn(tokens.Of(*number));
    if (!own) Unreadable();
    replace(*number, std::to_string(renumbered(*own)));
    while (const std::optional<Tokens::Token> token = tokens.Next()) {
      const ByteView word = tokens.Of(*token);
      if (word == "stream") break;
      if (word == "R" && before[0] && before[1] && NumberIn(tokens.Of(*before[1]))) {
        if (const std::optional<int> object = NumberIn(tokens.Of(*before[0]))) {
          replace(*before[0], std::to_string(renumbered(*object)));
        }
      }
      const bool namesFont = before[1] && (tokens.Of(*before[1]) == "/FontName" ||
                                           tokens.Of(*before[1]) == "/BaseFont");
      if (namesFont && !fontName.empty() && word.starts_with('/')) replace(*token, fontName);
      before[0] = before[1];
      before[1] = token;
    }
    return {std::move(copy), text.substr(copied)};
  }

  void WriteObject(int object, ByteView text) {
    places_[object] = written_;
    Write(text);
  }

  void Write(ByteView text) {
    write_(text);
    written_ += text.size();
  }

  const std::function<void(ByteView)>& write_;
  uint64_t written_ = 0;
  std::vector<std::optional<uint64_t>> places_;  // By object number, from 0.
  int info_ = 0;
  int catalog_ = 0;
  int pageTree_ = 0;
  std::vector<std::vector<int>> pagesOfParts_;  // Renumbered.
  int tagsGiven_ = 0;
};

}  // namespace

void JoinPdfs(int partCount, const std::function<Bytes(int part)>& read,
              std::span<const PageOfPart> pages, const std::function<void(ByteView)>& write) {
  Joiner joiner(write);
  for (int part = 0; part < partCount; ++part) joiner.Add(Part(read(part)));
  joiner.Finish(pages);
}

}  // namespace pq::pipeline
