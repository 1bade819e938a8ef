/*
 * Parses documents with a handler that records its calls as one string, so that a single
 * comparison covers names, attributes, text and nesting. Exceptions from the parser or the handler
 * leave Events unchanged.
 */
#include "platform/xml/xmlReader.h"

#include <gmock/gmock.h>

#include "support/failure.h"

namespace pq {
namespace {

using testing::HasSubstr;

// For example, <a x='1'>t</a> gives a(x=1;[t]).
std::string Events(ByteView document) {
  struct Recorder : xml::Handler {
    void StartElement(const xml::Element& element) override {
      if (element.name == "stop"_t) throw Exception("停止"_t);
      events += element.name + '(';
      for (const auto& attribute : element.attributes)
        events += attribute.name + '=' + attribute.value + ';';
    }
    void Characters(const Text& text) override { events += "["_t + text + ']'; }
    void EndElement(const Text&) override { events += ')'; }
    Text events;
  } recorder;
  xml::Parse(document, recorder);
  return recorder.events.ToUtf8();
}

TEST(XmlReader, ReadsTheSameDocumentInEveryEncoding) {
  // The entity, the CDATA section and the character reference adjoin plain text, and the expected
  // single pair of brackets demands that they arrive in one call.
  const Text body =
      "<单><行 品名='錦' 数='1'/><行 数='2'>甲&amp;<![CDATA[<乙>]]>&#x4E19;</行></单>"_t;
  const std::u16string wide = u"\uFEFF" + body.ToUtf16();
  // Where no declaration names the encoding, it must be told from the bytes themselves, with or
  // without a byte order mark.
  for (const Bytes& document : {
           body.ToUtf8(),
           body.Gbk(),
           "\xEF\xBB\xBF" + body.ToUtf8(),
           "<?xml version='1.0' encoding='utf-8'?>" + body.ToUtf8(),
           "<?xml version=\"1.0\" encoding=\"gb2312\"?>" + body.Gbk(),
           Bytes(reinterpret_cast<const char*>(wide.data()), 2 * wide.size()),
       }) {
    EXPECT_EQ(Events(document), "单(行(品名=錦;数=1;)行(数=2;[甲&<乙>丙]))") << document;
  }
}

TEST(XmlReader, RefusesBrokenAndHostileDocuments) {
  Bytes deep;
  // The loop includes kMaxDepth, so the nesting is one level too deep.
  for (int i = 0; i <= xml::kMaxDepth; ++i) deep = "<a>" + deep + "</a>";
  for (const Bytes& document : std::vector<Bytes>{
           "",
           "<a>",
           deep,
           "<!DOCTYPE a [<!ENTITY x 'xx'>]><a>&x;</a>",
           "<!DOCTYPE a SYSTEM 'file:///etc/passwd'><a>&x;</a>",
           "<?xml version='1.0' encoding='klingon'?><a/>",
       }) {
    EXPECT_THROW(Events(document), xml::EXMLError) << document;
  }
  EXPECT_THAT(test::FailureOf([] { Events("<a>\n<b></a>"); }), HasSubstr("第2行"));
  // The handler's own message must come through with nothing added.
  EXPECT_EQ(test::FailureOf([] { Events("<a><stop/></a>"); }), "停止");
}

}  // namespace
}  // namespace pq
