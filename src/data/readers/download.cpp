#include "data/readers/download.h"

#include "base/pqProgressor.h"
#include "base/pqUtils.h"
#include "foundation/vlIni.h"
#include "platform/files/files.h"

namespace pq::pqDataReader {
namespace {

// Shows the caption and the sub bar in a progress window.
class TpqDualProgressor final : public vlProgressorIntf::TvlAbstractDualProgressor {
 public:
  void Start(const Text& caption) override {
    TvlAbstractDualProgressor::Start(caption);
    window_.Start(caption);
  }
  void SetCaption(const Text& caption) override {
    TvlAbstractDualProgressor::SetCaption(caption);
    window_.SetCaption(caption);
  }
  void SetSubMin(int value) override {
    TvlAbstractDualProgressor::SetSubMin(value);
    window_.SetMin(value);
  }
  void SetSubMax(int value) override {
    TvlAbstractDualProgressor::SetSubMax(value);
    window_.SetMax(value);
  }
  void SetSubPosition(int value) override {
    TvlAbstractDualProgressor::SetSubPosition(value);
    window_.SetPosition(value);
  }

 private:
  pqProgressor::TpqProgressor window_;
};

// Where the user, the password and the host of an address end: at a path, a query, a blank, or
// the quote that ends a JSON string.
size_t EndOfAuthority(const Text& text, size_t host) {
  constexpr std::string_view kEnds = " \t\r\n/?#<>";
  size_t end = host;
  for (; end < text.Size() && kEnds.find(text[end]) == std::string_view::npos;
       end += text.CharSizeAt(end)) {
    if (text[end] == '"' && text[end - 1] != '\\') break;
    if (text[end] == '\\' && end + 1 < text.Size() && text[end + 1] == '/') break;
  }
  return end;
}

}  // namespace

vlHTTP::TvlHTTP CreateHTTP() { return {.Progressor = std::make_shared<TpqDualProgressor>()}; }

Bytes HTTPGet(const Text& url) { return CreateHTTP().Get(url).body; }

Path DebugFileBaseName() {
  return pqUtils::DataDir() / ToPath(FormatDateTime("yyyy_mm_dd-hh_nn_ss"_t, Now()));
}

void SaveDebugFile(const std::string& extension, ByteView content) {
  files::SaveAsNew(DebugFileBaseName(), extension, content, files::Durability::kCached);
}

Text WithoutPasswords(const Text& text) {
  Text kept;
  size_t from = 0;  // What is not yet in `kept`.
  for (size_t position = 0;;) {
    const size_t plain = text.Find("://"_t, position);
    const size_t escaped = text.Find(":\\/\\/"_t, position);
    if (plain == Text::npos && escaped == Text::npos) break;
    const size_t host = plain < escaped ? plain + 3 : escaped + 5;
    const size_t end = EndOfAuthority(text, host);
    const Text authority = text.Mid(host, end - host);
    const size_t at = authority.FindLastOf("@");
    const size_t colon = at == Text::npos ? Text::npos : authority.Left(at).Find(':');
    if (colon != Text::npos) {
      kept += text.Mid(from, host + colon + 1 - from);
      from = host + at;
    }
    position = end;
  }
  return kept + text.Mid(from);
}

bool IsDebugSwitchOn(const Text& name) {
  return vlIni::Ini().ReadBool(vlIni::ReportSection(), name, false);
}

}  // namespace pq::pqDataReader
