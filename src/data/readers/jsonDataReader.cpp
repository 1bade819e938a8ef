#include <charconv>

#include "base/pqUtils.h"
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "data/readers/detailRows.h"
#include "data/readers/download.h"
#include "data/readers/tableBuilder.h"
#include "foundation/vlLog.h"
#include "platform/core/scope.h"
#include "platform/files/files.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"

namespace pq::pqDataReader {
namespace {

using json::Type;

constexpr int kDefaultMasterFieldSize = 100;

int SizeToHold(const Text& text) {
  return static_cast<int>(std::min<size_t>(text.Size(), kMaxFieldSize + 1));
}

table::Table LoadHeader(const json::Object& root) {
  const Text name = GetJSONStringDef(root, "reportName"_t);
  const Text number = IntText(GetJSONIntegerDef(root, "reportNumber"_t, 0));
  if (name.IsEmpty() && number == "0"_t) {
    throw Exception("没有指定报表名称，也没有指定报表编号"_t);
  }

  TableBuilder builder;
  const int numberField = builder.AddField("样式编号"_t, SizeToHold(number));
  const int nameField = builder.AddField("样式名称"_t, SizeToHold(name));
  builder.AppendRow();
  builder.Set(numberField, number);
  builder.Set(nameField, name);

  for (const json::Value& entry : GetJSONList(root, "masterFields"_t)) {
    const json::Object& item = entry.AsObject();
    const Text fieldName = MakeUniqueFieldName(builder.Table(), GetJSONString(item, "name"_t));
    const json::Value* value = item.Find("value"_t);
    const Text text = value ? value->ToText() : Text();
    int size = GetJSONIntegerDef(item, "size"_t, -1);
    if (size <= 0) size = text.IsEmpty() ? kDefaultMasterFieldSize : SizeToHold(text);

    const int field = builder.AddField(fieldName, size);
    if (value && !value->Is(Type::kNull)) builder.Set(field, text);
  }
  return builder.Take();
}

http::Request DetailRequest(const json::Object& root, const Text& url) {
  const json::Value* params = FindJSONValue(root, "detailParams"_t, Type::kObject);
  if (!params) return {.url = url};

  http::Request request{.url = url,
                        .body = params->Serialize().Gbk(),
                        .headers = {{"Content-Type", "application/json"},
                                    {"Content-Encoding", "gb2312"},
                                    {"X-JSONFormat", "true"}}};
  const Text cookie = GetJSONStringDef(root, "cookie"_t);
  if (!cookie.IsEmpty()) request.headers.push_back({"Cookie", cookie.Gbk()});
  return request;
}

bool SaysUtf8(const http::ResponseHead& head) {
  Text charset = Text::FromGbk(head.HeaderValue("Content-Encoding"));
  if (charset.IsEmpty()) charset = Text::FromGbk(head.HeaderValue("Content-Type")).After('=');
  return SameText(charset.Before(';').Replaced("\""_t, {}).Trimmed(), "utf-8"_t);
}

// The rows of the server's answer in GBK stay in `received` while they are read.
table::Table ReadAnswer(const Bytes& received, bool isUtf8, DetailLayout layout) {
  if (!isUtf8) {
    if (std::optional<json::ReadDocument> quick = json::ReadGbk(received, DetailRowsWays())) {
      return FillDetailRows(quick->root.AsObject(), std::move(layout), quick->leftOut);
    }
  }
  const json::Value answer = json::ParseUtf8(isUtf8 ? received : encodings::GbkToUtf8(received));
  return FillDetailRows(answer.AsObject(), std::move(layout));
}

// Leaves the body of the server's answer in `received`, also when reading it fails.
table::Table LoadDetail(const json::Object& root, const json::List& detailFields, const Text& url,
                        const TpqJsonDataReader::Fetch& fetch, Bytes& received,
                        const std::optional<json::ListInText>& inlineRows) {
  DetailLayout layout{.columns = ReadDetailColumns(detailFields),
                      .rowNoExpr = GetJSONStringDef(root, "rowNoExpr"_t)};
  if (const json::Value* inlineData = FindJSONValue(root, "detailData"_t, Type::kObject)) {
    // The host has already formatted the rows that it hands over itself.
    for (DetailColumn& column : layout.columns) column.formatter.reset();
    return FillDetailRows(inlineData->AsObject(), std::move(layout), inlineRows);
  }

  const http::Request request = DetailRequest(root, url);
  http::Response response = fetch(request);
  received = std::move(response.body);
  if (received.empty()) throw Exception("没有下载到明细数据"_t);

  layout.fullDataMode = GetJSONBoolean(root, "fullDataMode"_t);
  // Servers have answered a GET in GBK whatever their headers said, so there only a body that is
  // valid UTF-8 is taken at its word.
  const bool isUtf8 = SaysUtf8(response.head) && (request.body || encodings::IsValidUtf8(received));
  return ReadAnswer(received, isUtf8, std::move(layout));
}

// The position of the quote that ends the string whose content begins at `position`; `limit` when
// it would lie beyond that.
size_t EndOfString(const Text& text, size_t position, size_t limit = Text::npos) {
  limit = std::min(limit, text.Size());
  while (position < limit && text[position] != '"') {
    if (text[position] == '\\' && position + 1 < text.Size()) ++position;
    position += text.CharSizeAt(position);
  }
  return std::min(position, limit);
}

// What a JSON string between the two positions says, as long as that is ASCII.
std::optional<std::string> AsciiContent(const Text& text, size_t position, size_t end) {
  static constexpr std::string_view kEscapes = "\"\"\\\\//b\bf\fn\nr\rt\t";
  std::string content;
  while (position < end) {
    const char next = text[position++];
    if (static_cast<unsigned char>(next) >= 0x80) return std::nullopt;
    if (next != '\\' || position == end) {
      content += next;
    } else if (const char kind = text[position++]; kind == 'u' && position + 4 <= end) {
      const char* digits = text.Gbk().data() + position;
      unsigned code = 0;
      if (std::from_chars(digits, digits + 4, code, 16).ptr != digits + 4 || code >= 0x80) {
        return std::nullopt;
      }
      content += static_cast<char>(code);
      position += 4;
    } else if (const size_t found = kEscapes.find(kind); found % 2 == 0) {
      content += kEscapes[found + 1];
    } else {
      return std::nullopt;
    }
  }
  return content;
}

size_t AfterBlanks(const Text& text, size_t position) {
  while (position < text.Size() &&
         std::string_view(" \t\r\n").find(text[position]) != std::string_view::npos) {
    ++position;
  }
  return position;
}

// Works on the text, because a dump is most wanted for a document that does not parse. A member is
// found however its name is written, as the reader finds it.
Text WithoutCookies(const Text& text) {
  // Each letter written as "\u0063".
  constexpr size_t kLongestSpelling = 6 * 6;
  Text kept;
  size_t from = 0;  // What is not yet in `kept`.
  for (size_t quote = text.Find('"'); quote != Text::npos;) {
    size_t next = quote + 1;
    const size_t end = EndOfString(text, next, next + kLongestSpelling + 1);
    const size_t colon = AfterBlanks(text, end + 1);
    const size_t value = AfterBlanks(text, colon + 1);
    const bool isCookie = end < text.Size() && text[end] == '"' && colon < text.Size() &&
                          text[colon] == ':' && value < text.Size() && text[value] == '"' &&
                          AsciiContent(text, next, end) == "cookie";
    if (isCookie) {
      kept += text.Mid(from, value + 1 - from);
      from = next = EndOfString(text, value + 1);
    }
    quote = text.Find('"', next);
  }
  return kept + text.Mid(from);
}

bool IsDumpAsked() { return IsDebugSwitchOn("DebugLoadDataFromVorel3"_t); }

void DumpWhenDebugging(const Text& text, const Bytes& received) {
  try {
    if (!IsDumpAsked()) return;
    Bytes dump = WithoutPasswords(WithoutCookies(text)).Gbk();
    if (!received.empty()) dump += "\r\n\r\n\r\n" + received;
    SaveDebugFile(".txt", dump);
  } catch (const std::exception& error) {
    vlLog::GetLog().LogExceptionText("调试信息保存失败"_t, error);
  }
}

// Whether the document must be kept for a dump; also where the switch cannot be read, whose failure
// the dump then logs.
bool MayDump() {
  try {
    return IsDumpAsked();
  } catch (const std::exception&) {
    return true;
  }
}

// A large document exists once in GBK, once in UTF-8 and once parsed: each is freed as soon as
// the next is made.
json::Value ParseGivingUp(Text text) {
  const std::string utf8 = std::exchange(text, {}).ToUtf8();
  return json::ParseUtf8(utf8);
}

std::vector<json::Way> Under(const Text& name, std::vector<json::Way> ways) {
  for (json::Way& way : ways) way.insert(way.begin(), name);
  return ways;
}

// Where the rows of detail data that the host hands over lie in its document.
const std::vector<json::Way>& InlineRowsWays() {
  static const auto* const ways = new std::vector(Under("detailData"_t, DetailRowsWays()));
  return *ways;
}

}  // namespace

TpqJsonDataReader::TpqJsonDataReader()
    : fetch_([](const http::Request& request) { return CreateHTTP().Send(request); }) {}

JsonDocument JsonDocument::Borrowing(std::u16string_view utf16) {
  JsonDocument document;
  document.content_ = utf16;
  return document;
}

Text JsonDocument::ToText() const& {
  const std::u16string_view* utf16 = Utf16();
  return utf16 ? Text::FromUtf16(*utf16) : std::get<Text>(content_);
}

Text JsonDocument::ToText() && {
  const std::u16string_view* utf16 = Utf16();
  return utf16 ? Text::FromUtf16(*utf16) : std::move(std::get<Text>(content_));
}

void TpqJsonDataReader::LoadData(pqClientDB::TpqClientDataSet& header,
                                 pqClientDB::TpqClientDataSet& detail,
                                 JsonDocument document) const {
  Bytes received;
  const bool mayDump = MayDump();
  const Text kept = mayDump ? document.ToText() : Text();
  const OnExit dump([&] {
    if (mayDump) DumpWhenDebugging(kept, received);
  });

  // The quick reader leaves the inline rows in the text, which then stays until they are read.
  const std::u16string_view* utf16 = document.Utf16();
  std::optional<json::ReadDocument> quick =
      utf16 ? json::ReadUtf16(*utf16, InlineRowsWays())
            : json::ReadGbk(document.OwnText()->Gbk(), InlineRowsWays());
  const json::Value tree =
      quick ? std::move(quick->root) : ParseGivingUp(std::move(document).ToText());
  const std::optional<json::ListInText> inlineRows = quick ? quick->leftOut : std::nullopt;
  const json::Object& root = tree.AsObject();
  table::Table headerData = LoadHeader(root);
  const json::Value* dataDirName = FindJSONValue(root, "dataDirName"_t, Type::kString);
  const json::List& detailFields = GetJSONList(root, "detailFields"_t);
  const Text& url = GetJSONString(root, "detailDataUrl"_t);
  std::optional<table::Table> detailData;
  if (!detailFields.empty() && !url.IsEmpty()) {
    detailData = LoadDetail(root, detailFields, url, fetch_, received, inlineRows);
  }

  // Of the three changes only the first can be refused.
  if (dataDirName) pqUtils::SetDataDirName(dataDirName->AsString());
  header.SetData(std::move(headerData));
  if (detailData) detail.SetData(std::move(*detailData));
}

}  // namespace pq::pqDataReader
