#include "base/pqUtils.h"
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "data/readers/detailRows.h"
#include "data/readers/download.h"
#include "data/readers/tableBuilder.h"
#include "foundation/vlLog.h"
#include "platform/core/scope.h"
#include "platform/files/files.h"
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

// Leaves the body of the server's answer in `received`, also when reading it fails.
table::Table LoadDetail(const json::Object& root, const json::List& detailFields, const Text& url,
                        const TpqJsonDataReader::Fetch& fetch, Bytes& received) {
  DetailLayout layout{.columns = ReadDetailColumns(detailFields),
                      .rowNoExpr = GetJSONStringDef(root, "rowNoExpr"_t)};
  if (const json::Value* inlineData = FindJSONValue(root, "detailData"_t, Type::kObject)) {
    // The host has already formatted the rows that it hands over itself.
    for (DetailColumn& column : layout.columns) column.formatter.reset();
    return FillDetailRows(inlineData->AsObject(), std::move(layout));
  }

  const http::Request request = DetailRequest(root, url);
  http::Response response = fetch(request);
  received = std::move(response.body);
  if (received.empty()) throw Exception("没有下载到明细数据"_t);

  layout.fullDataMode = GetJSONBoolean(root, "fullDataMode"_t);
  // The answer to a GET is GBK, whatever its headers say.
  const bool isUtf8 = request.body && SaysUtf8(response.head);
  const json::Value answer =
      isUtf8 ? json::ParseUtf8(received) : json::Parse(Text::FromGbk(received));
  return FillDetailRows(answer.AsObject(), std::move(layout));
}

// The position of the quote that ends the string whose content begins at `position`.
size_t EndOfString(const Text& text, size_t position) {
  while (position < text.Size() && text[position] != '"') {
    if (text[position] == '\\' && position + 1 < text.Size()) ++position;
    position += text.CharSizeAt(position);
  }
  return position;
}

// Works on the text, because a dump is most wanted for a document that does not parse.
Text WithoutCookies(const Text& text) {
  const Text& key = "\"cookie\""_t;
  Text kept;
  size_t from = 0;
  for (size_t found; (found = text.Find(key, from)) != Text::npos;) {
    const size_t afterKey = found + key.Size();
    const size_t quote = text.Find('"', afterKey);
    const bool isMember =
        quote != Text::npos && text.Mid(afterKey, quote - afterKey).Trimmed() == ":"_t;
    kept += text.Mid(from, (isMember ? quote + 1 : afterKey) - from);
    from = isMember ? EndOfString(text, quote + 1) : afterKey;
  }
  return kept + text.Mid(from);
}

void DumpWhenDebugging(const Text& text, const Bytes& received) {
  try {
    if (!IsDebugSwitchOn("DebugLoadDataFromVorel3"_t)) return;
    Bytes dump = WithoutCookies(text).Gbk();
    if (!received.empty()) dump += "\r\n\r\n\r\n" + received;
    files::ReplaceAtomically(DebugFileBaseName() += ".txt", dump, files::Durability::kCached);
  } catch (const std::exception& error) {
    vlLog::GetLog().LogExceptionText("调试信息保存失败"_t, error);
  }
}

}  // namespace

TpqJsonDataReader::TpqJsonDataReader()
    : fetch_([](const http::Request& request) { return CreateHTTP().Send(request); }) {}

void TpqJsonDataReader::LoadData(pqClientDB::TpqClientDataSet& header,
                                 pqClientDB::TpqClientDataSet& detail, const Text& text) const {
  Bytes received;
  const OnExit dump([&] { DumpWhenDebugging(text, received); });

  const json::Value document = json::Parse(text);
  const json::Object& root = document.AsObject();
  table::Table headerData = LoadHeader(root);
  const json::Value* dataDirName = FindJSONValue(root, "dataDirName"_t, Type::kString);
  const json::List& detailFields = GetJSONList(root, "detailFields"_t);
  const Text& url = GetJSONString(root, "detailDataUrl"_t);
  std::optional<table::Table> detailData;
  if (!detailFields.empty() && !url.IsEmpty()) {
    detailData = LoadDetail(root, detailFields, url, fetch_, received);
  }

  // Of the three changes only the first can be refused.
  if (dataDirName) pqUtils::SetDataDirName(dataDirName->AsString());
  header.SetData(std::move(headerData));
  if (detailData) detail.SetData(std::move(*detailData));
}

}  // namespace pq::pqDataReader
