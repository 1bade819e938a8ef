#include "platform/xml/xmlReader.h"

#include <expat.h>

#include <memory>

#include "platform/text/encodings.h"

namespace pq::xml {
namespace {

bool IsUtf16(ByteView document) {
  return document.starts_with("\xFF\xFE") || document.starts_with("\xFE\xFF") ||
         document.substr(0, 2).find('\0') != ByteView::npos;
}

// kDetect stands for the encodings that expat knows by itself.
Encoding Detect(ByteView document) {
  if (encodings::WithoutUtf8Mark(document).size() != document.size()) return Encoding::kUtf8;
  if (IsUtf16(document)) return Encoding::kDetect;
  const Text declared = DeclaredEncoding(document).Upper();
  if (declared.IsEmpty()) {
    return encodings::IsValidUtf8(document) ? Encoding::kUtf8 : Encoding::kGbk;
  }
  if (declared.StartsWith("GB"_t) || declared.EndsWith("936"_t)) return Encoding::kGbk;
  return declared == "UTF8"_t ? Encoding::kUtf8 : Encoding::kDetect;
}

class Reader final : public Locator {
 public:
  // A null `encoding` leaves it to the document.
  Reader(Handler& handler, const char* encoding)
      : handler_(handler), parser_(XML_ParserCreate(encoding), XML_ParserFree) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), Call<&Reader::OnStart>, Call<&Reader::OnEnd>);
    XML_SetCharacterDataHandler(parser_.get(), Call<&Reader::OnText>);
    XML_SetStartDoctypeDeclHandler(parser_.get(), Call<&Reader::OnDoctype>);
    XML_SetSkippedEntityHandler(parser_.get(), Call<&Reader::OnUnknownEntity>);
  }

  void Read(ByteView document) {
    // Expat copies each piece and counts in ints.
    constexpr size_t kPieceSize = 4 << 20;
    handler_.StartDocument(*this);
    do {
      const ByteView piece = document.substr(0, kPieceSize);
      document.remove_prefix(piece.size());
      const XML_Status status =
          XML_Parse(parser_.get(), piece.data(), piece.size(), document.empty());
      if (failure_) std::rethrow_exception(failure_);
      if (status != XML_STATUS_OK) {
        Fail(Text::FromUtf8(XML_ErrorString(XML_GetErrorCode(parser_.get()))));
      }
    } while (!document.empty());
  }

  Position Where() const override {
    return {static_cast<int>(XML_GetCurrentLineNumber(parser_.get())),
            static_cast<int>(XML_GetCurrentColumnNumber(parser_.get()) + 1)};
  }

 private:
  // No exception may pass through expat's frames.
  template <auto method, class... Arguments>
  static void Call(void* data, Arguments... arguments) {
    Reader& reader = *static_cast<Reader*>(data);
    if (reader.failure_) return;
    try {
      (reader.*method)(arguments...);
    } catch (...) {
      reader.failure_ = std::current_exception();
      XML_StopParser(reader.parser_.get(), XML_FALSE);
    }
  }

  [[noreturn]] void Fail(const Text& reason) const {
    const Position at = Where();
    throw EXMLError(Format("XML格式错误（第%d行第%d列）：%s"_t, at.line, at.column, reason));
  }

  void OnStart(const char* name, const char** pairs) {
    PassText();
    if (std::ssize(openElements_) == kMaxDepth) Fail("嵌套层次过深"_t);
    size_t count = 0;
    for (; *pairs != nullptr; pairs += 2) SetAttribute(count++, pairs[0], pairs[1]);
    openElements_.push_back(Text::FromUtf8(name));
    handler_.StartElement({openElements_.back(), {attributes_.data(), count}});
  }

  // Rows repeat their attributes' names, which are then not converted again.
  void SetAttribute(size_t index, std::string_view name, std::string_view value) {
    if (index == attributes_.size()) {
      attributes_.emplace_back();
      attributeNames_.emplace_back();
    }
    if (attributeNames_[index] != name) {
      attributeNames_[index] = name;
      attributes_[index].name = Text::FromUtf8(name);
    }
    attributes_[index].value = Text::FromUtf8(value);
  }

  void OnEnd(const char*) {
    PassText();
    handler_.EndElement(openElements_.back());
    openElements_.pop_back();
  }

  void OnText(const char* text, int size) { text_.append(text, size); }

  void PassText() {
    if (text_.empty()) return;
    handler_.Characters(Text::FromUtf8(text_));
    text_.clear();
  }

  void OnDoctype(const char*, const char*, const char*, int hasDeclarations) {
    if (hasDeclarations) Fail("不支持文档类型中的声明"_t);
  }

  void OnUnknownEntity(const char* name, int) { Fail("未定义的实体"_t + Text::FromUtf8(name)); }

  Handler& handler_;
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser_;
  std::exception_ptr failure_;
  TextList openElements_;
  std::vector<Attribute> attributes_;
  std::vector<std::string> attributeNames_;  // UTF-8, as is text_.
  std::string text_;
};

}  // namespace

const Text* Element::Find(const Text& attribute) const {
  for (const Attribute& candidate : attributes) {
    if (SameText(candidate.name, attribute)) return &candidate.value;
  }
  return nullptr;
}

Text DeclaredEncoding(ByteView document) {
  if (!document.starts_with("<?xml")) return {};
  const Text declaration = Text::FromGbk(document.substr(0, document.find('>')));
  const Text rest = declaration.Mid(declaration.Find("encoding"_t));
  const size_t quote = rest.FindAnyOf("\"'");
  return quote == Text::npos ? Text() : rest.Mid(quote + 1).Before(rest[quote]);
}

void Parse(ByteView document, Handler& handler, Encoding encoding) {
  if (encoding == Encoding::kDetect) encoding = Detect(document);
  Reader reader(handler, encoding == Encoding::kDetect ? nullptr : "UTF-8");
  if (encoding == Encoding::kGbk) {
    reader.Read(encodings::GbkToUtf8(document));
  } else {
    reader.Read(document);
  }
}

}  // namespace pq::xml
