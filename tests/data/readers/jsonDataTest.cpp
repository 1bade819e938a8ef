#include <gmock/gmock.h>

#include "base/pqUtils.h"
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "fieldList.h"
#include "foundation/vlIni.h"
#include "foundation/vlLog.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/shortcuts.h"
#include "support/tables.h"
#include "support/webServer.h"

namespace pq::pqDataReader {
namespace {

using test::FailureOf;
using test::FieldList;
using test::RowTexts;
using test::WebServer;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string kColumns = R"("detailFields":[{"name":"行号"},
    {"name":"品名","dataField":"name","size":2},
    {"name":"金额","dataField":"sum","columnType":"Number","decimalDigits":2},
    {"name":"行号"}])";

Bytes Gbk(const std::string& utf8) { return Text::FromUtf8(utf8).Gbk(); }

class JsonData : public testing::Test {
 protected:
  void Load(const std::string& document) {
    TpqJsonDataReader().LoadData(header_, detail_, Text::FromUtf8(document));
  }

  // A whole document around `members`, whose rows come from the server.
  std::string Document(const std::string& members) const {
    return "{" + members + R"(,"reportName":"销售单","masterFields":[],"detailDataUrl":")" +
           server_.Url("/rows").Gbk() + "\"}";
  }

  void Fetch(const std::string& members, const std::string& response) {
    server_.On("/rows", {.body = Gbk(response)});
    Load(Document(members));
  }

  std::vector<std::string> Rows() const { return RowTexts(detail_.Data()); }

  WebServer server_;
  pqClientDB::TpqClientDataSet header_;
  pqClientDB::TpqClientDataSet detail_;
};

TEST_F(JsonData, BuildsTheHeaderAndWithoutAnAddressLeavesTheDetail) {
  detail_.SetData(test::MakeTable({"旧"}, {{"1"}}));

  Load(R"({"reportNumber":12,"dataDirName":"shop","masterFields":[
      {"name":"客户","value":"宏錦"},{"name":"金额","value":1.5e-6},{"name":"金额"},
      {"name":"含税","value":true,"size":10},{"name":"备注","value":null},
      {"name":"简称","value":"上海宏达","size":5},{"name":"日期","value":"\/Date(57600000)\/"}],
      "detailDataUrl":"","detailData":{"itemList":[{}]},)" +
       kColumns + "}");

  EXPECT_EQ(FieldList(header_.Data()),
            "样式编号:2 样式名称:0 客户:4 金额:6 金额2:100 含税:10 备注:100 简称:5 日期:10");
  EXPECT_THAT(RowTexts(header_.Data()), ElementsAre("12||宏錦|1.5E-6||True||上海|1970-01-02"));
  EXPECT_THAT(pqUtils::DataDir().native(), testing::EndsWith("/shop/"));
  EXPECT_THAT(Rows(), ElementsAre("1"));
}

TEST_F(JsonData, InlineRowsAreNeitherFetchedNorFormatted) {
  Load(Document(kColumns + R"(,"detailData":{"itemList":[{"sum":2.5},{"sum":true}]})"));

  EXPECT_THAT(Rows(), ElementsAre("1||2.5|", "2||√|"));
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(JsonData, GetsRowObjectsAsGbk) {
  server_.On("/rows", {.body = Gbk(R"({"itemList":[{"name":"六角螺栓","sum":2.5,"":"x"},
                                                   {"行号":"小计","NAME":"x","sum":null},{}]})"),
                       .headers = {{"Content-Type", "application/json; charset=utf-8"}}});

  Load(Document(kColumns + R"(,"cookie":"id=1")"));

  EXPECT_EQ(FieldList(detail_.Data()), "行号:20 品名:4 金额:256 行号2:256");
  EXPECT_THAT(Rows(), ElementsAre("1|六角|2.50|", "小计|||", "3|||"));
  EXPECT_EQ(server_.Requests().at(0).method, "GET");
  EXPECT_FALSE(server_.Requests().at(0).headers.contains("Cookie"));
}

TEST_F(JsonData, GetsAnAnswerInUtf8OnlyWhereItSaysSoAndIs) {
  const std::string rows = R"({"itemList":[{"name":"螺栓","sum":1}]})";
  const std::string utf8 = "application/json; charset=utf-8";
  const WebServer::Reply replies[] = {
      {.body = rows, .headers = {{"Content-Type", utf8}}},
      {.body = "\xEF\xBB\xBF" + rows, .headers = {{"Content-Type", utf8}}},
      {.body = Gbk(rows), .headers = {{"Content-Type", utf8}}},
      {.body = Gbk(rows), .headers = {{"Content-Type", "application/json"}}},
      {.body = Gbk(rows)},
  };
  for (const WebServer::Reply& reply : replies) {
    server_.On("/rows", reply);
    Load(Document(kColumns));
    EXPECT_THAT(Rows(), ElementsAre("1|螺栓|1.00|"));
  }
}

TEST_F(JsonData, CaptionsThatDifferOnlyInCaseBecomeDistinctFields) {
  Fetch(R"("detailFields":[{"name":"amt","dataField":"a"},{"name":"AMT","dataField":"b"},
                           {"name":"Amt","dataField":"c"}])",
        R"({"itemList":[{"a":1,"b":2,"c":3}]})");

  EXPECT_EQ(FieldList(detail_.Data()), "行号:20 amt:256 AMT1:256 Amt2:256");
  EXPECT_THAT(Rows(), ElementsAre("1|1|2|3"));
}

TEST_F(JsonData, PostsParametersAndReadsCompactRowsInTheCharsetOfTheAnswer) {
  const std::string rows =
      R"({"itemList":{"dataType":1,"fields":["SUM","","Name"],"rows":[[1,"x","錦"],[2,"x",""]]}})";
  const WebServer::Reply replies[] = {
      {.body = Gbk(rows)},
      {.body = rows, .headers = {{"Content-Type", "application/json; charset=UTF-8"}}},
      {.body = rows, .headers = {{"Content-Type", "application/json; charset=\"utf-8\""}}},
      {.body = rows, .headers = {{"Content-Encoding", "utf-8"}}},
      {.body = Gbk(rows),
       .headers = {{"Content-Encoding", "gb2312"}, {"Content-Type", "text/plain;charset=utf-8"}}},
  };
  for (const WebServer::Reply& reply : replies) {
    server_.On("/rows", reply);
    Load(Document(kColumns + R"(,"cookie":"id=1","detailParams":{"客户": "錦", "a": [1]})"));
    EXPECT_THAT(Rows(), ElementsAre("1|錦|1.00|", "2||2.00|"));
  }

  const WebServer::Request request = server_.Requests().at(0);
  EXPECT_EQ(request.body, Gbk(R"({"客户":"錦","a":[1]})"));
  EXPECT_THAT(request.headers, testing::IsSupersetOf(WebServer::Headers{
                                   {"Content-Type", "application/json"},
                                   {"Content-Encoding", "gb2312"},
                                   {"X-JSONFormat", "true"},
                                   {"Cookie", "id=1"},
                               }));
}

TEST_F(JsonData, RowNumberExpressionsSeeTheRow) {
  const std::string members = kColumns + R"x(,"rowNoExpr":"+'-'+Kind+IF(gift,'赠','')")x";
  for (
      const char* response : {
          R"({"itemList":[{"kind":"甲","gift":false},{"KIND":"乙","gift":true}]})",
          R"({"itemList":{"dataType":1,"fields":["Gift","kind"],"rows":[[false,"甲"],[true,"乙"]]}})",
      }) {
    Fetch(members, response);
    EXPECT_THAT(Rows(), ElementsAre("1-甲|||", "2-乙赠|||"));
  }
}

TEST_F(JsonData, FullDataModeRepeatsTheDeclaredGroup) {
  const std::string members = R"("fullDataMode":true,"detailFields":[
      {"name":"数量","dataField":"q1","size":3},
      {"name":"占比","dataField":"r1","columnType":"Percent","isDynamic":true},
      {"name":"单价","dataField":"price","columnType":"Number","decimalDigits":1}])";
  const std::string compact = R"({"itemList":{"dataType":1,"fields":["price","q1","r1","Q2","r2"],
      "fieldSizes":[1,4,5,6,0],"rows":[[9,1,25,3,75]])";
  const std::string named = R"("columnExpands":[
      {"captions":["一月"],"dataFields":["q1","r1"],"reportFields":["一月数量","一月占比"]},
      {"captions":["二月"],"dataFields":["q2","r2"],"reportFields":["二月数量",""]}])";
  const std::string unnamed = R"("columnExpands":[
      {"captions":["一月","二月","三月"],"dataFields":["q1","r1","q2","r2","q3","r3"],"reportFields":[]}])";

  Fetch(members, compact + "}," + named + "}");
  EXPECT_EQ(FieldList(detail_.Data()),
            "行号:20 单价:256 一月数量:8 一月占比:10 二月数量:12 r2:256");
  EXPECT_THAT(Rows(), ElementsAre("1|9.0|1|25%|3|75%"));

  Fetch(members, compact + "," + unnamed + "}}");
  EXPECT_EQ(FieldList(detail_.Data()),
            "行号:20 单价:256 数量:6 占比:256 q2:12 r2:256 q3:256 r3:256");
  EXPECT_THAT(Rows(), ElementsAre("1|9.0|1|25%|3|75%||"));

  Fetch(members, compact + "}}");
  EXPECT_EQ(FieldList(detail_.Data()), "行号:20 数量:6 单价:256");
}

TEST_F(JsonData, AFailureChangesNothing) {
  header_.SetData(test::MakeTable({"旧"}, {{"header"}}));
  detail_.SetData(test::MakeTable({"旧"}, {{"detail"}}));
  const Path dataDir = pqUtils::DataDir();

  const std::string rows = R"({"itemList":[{"name":"a"}]})";
  const std::string compact =
      R"({"itemList":{"dataType":1,"fields":["a","sum"],"fieldSizes":[1,1],)";
  const std::string fullData = kColumns + R"(,"fullDataMode":true)";
  const struct {
    std::string members, response, message;
  } cases[] = {
      {R"("reportName":"")", rows, "没有指定报表名称，也没有指定报表编号"},
      {R"("a":1)", rows, "数据中没有“detailFields”"},
      {R"("reportNumber":"1")", rows,
       "数据字段“reportNumber”的类型应该是“jsNumber”，而现在是“jsString”"},
      {R"("detailFields":[{"name":"a","size":2000000000}])", rows, "字段长度 2000000000 过大"},
      {R"("detailFields":[{"name":"a","columnType":"Number","decimalDigits":1e9}])", rows,
       "小数位数"},
      {R"("detailFields":[{"name":"a","columnType":"DropDown"}])", rows, "数据中没有“itemData”"},
      {kColumns + R"(,"detailParams":{},"cookie":"a\r\nHost: b")", rows, "“Cookie”不能含有换行"},
      {kColumns + R"(,"dataDirName":"..\\other")", rows, "other"},
      {kColumns + R"(,"rowNoExpr":"+x")", rows,
       "第 1 行行号表达式“+x”计算失败，不能使用不存在的字段“X”"},
      {kColumns + R"x(,"rowNoExpr":"+name(1)")x", rows, "字段名“NAME”后面不能跟参数"},
      {kColumns, "", "没有下载到明细数据"},
      {kColumns, R"({"itemList":[{"name":"a"},)", "JSON 格式错误"},
      {kColumns, "{}", "数据中没有“itemList”"},
      {kColumns, R"({"itemList":{"dataType":2}})", "类型转换无效"},
      {kColumns, R"({"itemList":[{},[]]})", "类型转换无效"},
      {kColumns, compact + R"("rows":[[1,2],[1]]}})", FailureOf([] { CheckedIndex(1, 1); })},
      {fullData,
       compact + R"("columnExpands":[{"captions":[],"dataFields":["a"],"reportFields":[]}]}})",
       "没有“captions”"},
      {fullData,
       compact +
           R"("columnExpands":[{"captions":[""],"dataFields":["sum","sum"],"reportFields":[]}]}})",
       "sum 的DataFormatter已加过"},
  };
  for (const auto& bad : cases) {
    EXPECT_THAT(FailureOf([&] { Fetch(bad.members + R"(,"dataDirName":"shop")", bad.response); }),
                HasSubstr(bad.message));
  }
  server_.On("/rows", {.body = rows, .delivery = WebServer::Delivery::kCutShort});
  EXPECT_THAT(FailureOf([&] { Load(Document(kColumns)); }), HasSubstr("对方断开连接"));

  EXPECT_THAT(RowTexts(header_.Data()), ElementsAre("header"));
  EXPECT_THAT(Rows(), ElementsAre("detail"));
  EXPECT_EQ(pqUtils::DataDir(), dataDir);
}

// What loading a document comes to: both tables, or the kind and the words of the refusal.
std::string LoadOutcome(const JsonDocument& document, const Bytes& answer) {
  const TpqJsonDataReader reader(
      [&](const http::Request&) { return http::Response{.body = answer}; });
  pqClientDB::TpqClientDataSet header;
  pqClientDB::TpqClientDataSet detail;
  try {
    reader.LoadData(header, detail, document);
  } catch (const Exception& error) {
    return ClassNameOf(error).ToUtf8() + ": " + error.what();
  }
  std::string outcome;
  for (const pqClientDB::TpqClientDataSet* table : {&header, &detail}) {
    if (!table->IsOpen()) continue;
    outcome += FieldList(table->Data()) + "\n";
    for (const std::string& row : RowTexts(table->Data())) outcome += row + "\n";
  }
  return outcome;
}

// The quick reader fills the tables from rows left in the text, the general one from the tree:
// both give the same tables and the same refusals, for rows in the document, in GBK or in the
// host's UTF-16, and for rows downloaded.
TEST(JsonDataBothWays, GiveTheSameTablesAndTheSameErrors) {
  // Lists in a row: the deepest that a document takes, and too deep for a document or an answer.
  const std::string deep =
      std::string(json::kMaxDepth - 4, '[') + std::string(json::kMaxDepth - 4, ']');
  const std::string tooDeep = "[[" + deep + "]]";
  const std::string compact = R"({"dataType":1,"fields":["code","QTY","name"],"rows":)";
  const struct {
    std::string itemList;
    std::string members = "";
  } cases[] = {
      {R"([{"code":"A1","name":"六角\"螺栓\"","qty":12,"price":-0.5,"ok":true},{"code":null,
          "qty":1.5e-6},{},{"name":false,"qty":"0.0"}])"},
      {R"([{"qty":0},{"qty":-0},{"qty":-0.0},{"qty":1E+2},{"qty":2e-3},{"qty":1e308},
          {"qty":9223372036854775807},{"qty":9223372036854775808},{"qty":-9223372036854775809},
          {"qty":123456789012345678901234567890},{"qty":4.9e-324},{"qty":1e-400},
          {"qty":0.1000000000000000055511151231257827}])"},
      {R"([{"qty":1},{"qty":1e400}])"},
      {R"([{"qty":01}])"},
      {R"([{"name":"\u9500\ud83d\ude00\t\/\\\b\f\n\r\u0041"},{"name":"😀錦€ "},{"name":"\ud83d"}])"},
      {R"([{"name":"\/Date(57600000)\/","\/Date(0)\/":1},{"name":"/Date(0)/"}])"},
      {R"([{"name":"x"},{"name":"\/Date(x)\/"}])"},
      {"[]"},
      {"[ {} , {\"code\" : \"a\" } ]\n"},
      {compact + R"([["a",1,"甲"],["b",2.5],[null,true,"\u4e59"]]})"},
      {compact + R"([["a",1,"甲"],["b"]]})"},
      {compact + R"("x"})"},
      {R"({"dataType":1,"fields":["code"]})"},
      {R"({"dataType":2,"rows":[]})"},
      {R"([{"code":"a","code":"b","name":"c"},{"name":"d","code":"e"},{"code":"f"},{}])"},
      {R"([{"x":{"code":[1,{"code":2}]},"code":"a","y":[]},{"code":"b","x":null}])"},
      {R"([{"code":"a"},[1],{"code":"b"}])"},
      {R"([{"code":"a"},null])"},
      {R"([{"code":[1]}])"},
      {R"([{"name":{"a":1}}])"},
      {R"([{"code":"second"}])", R"("detailData":{"itemList":[{"code":"first"}]},)"},
      {R"([{"code":"second"}])", R"("detailData":{"x":1,"itemList":5,"itemList":[{}]},)"},
      {R"([{"code":"second"}])", R"("detailData":[1],)"},
      {R"([{"code":)" + deep + "}]"},
      {R"([{"code":)" + tooDeep + "}]"},
      {R"([{"code":"a"},])"},
      {R"([{"code":"a"}]} ,"x":tru)"},
      {R"([{"code":"a"},{"qty":2}])", R"("rowNoExpr":"+code",)"},
      {R"([{"code":"a"},{"code":"b"}])", R"("rowNoExpr":"+'号'+code",)"},
      {R"([{"code":"a","行号":"七"},{"code":"b"}])", R"("rowNoExpr":"+'号'",)"},
      {"[{\"code\":\"\x80\xA1\xA1\xFF\"}]"},
      {"[{\"code\":\"\x81\x5C\"},{\"\x81\x5C\":\"\x81\x7F\"}]"},
      {"[{\"code\":\"\x81\"}]"},
      {"[{\"code\":\"\x01\"}]"},
      {"[{\"code\":\"a\"}\xA1\xA1]"},
  };
  const std::string columns =
      R"("detailFields":[{"name":"编号","dataField":"code"},{"name":"品名","dataField":"name"},
      {"name":"数量","dataField":"qty","columnType":"Number","decimalDigits":2},
      {"name":"空","dataField":"none"},{"name":"无"}],)";
  const std::string head =
      R"({"reportName":"单","masterFields":[{"name":"客户","value":"\u5b8f"}],"detailDataUrl":"x",)" +
      columns;
  // Raw bytes stay GBK as they stand; the rest is written in UTF-8.
  const auto gbk = [](const std::string& text) {
    return text.find('\x80') != std::string::npos || text.find('\x81') != std::string::npos
               ? text
               : Text::FromUtf8(text).Gbk();
  };
  for (const auto& each : cases) {
    const std::string inlineDocument =
        head + each.members + R"("detailData":{"itemList":)" + each.itemList + "}}";
    const std::string answer = R"({"itemList":)" + each.itemList + "}";
    for (const auto& [document, body] :
         {std::pair{gbk(inlineDocument), Bytes()},
          std::pair{gbk(head + each.members + "\"a\":1}"), gbk(answer)}}) {
      const auto [quick, general] =
          test::RunBothWays([&] { return LoadOutcome(Text::FromGbk(document), body); });
      EXPECT_EQ(quick, general) << document;
      const std::u16string utf16 = Text::FromGbk(document).ToUtf16();
      const auto [quickUtf16, generalUtf16] =
          test::RunBothWays([&] { return LoadOutcome(JsonDocument::Borrowing(utf16), body); });
      EXPECT_EQ(quickUtf16, generalUtf16) << document;
    }
  }
}

TEST_F(JsonData, RefusesASmallDocumentThatDescribesAHugeTable) {
  const std::string column = R"("detailFields":[{"name":"a","dataField":"a","replaceText":")" +
                             std::string(200'000, 'x') + "\"}]";
  std::string rows = R"({"itemList":[{})";
  for (int i = 0; i < 5000; ++i) rows += R"(,{"a":0})";
  const TpqJsonDataReader reader(
      [&](const http::Request&) { return http::Response{.body = rows + "]}"}; });

  EXPECT_EQ(FailureOf([&] { reader.LoadData(header_, detail_, Text::FromUtf8(Document(column))); }),
            "报表数据不能超过 512 MB");
}

TEST_F(JsonData, DebugDumpHoldsDocumentAndAnswerButNoCookie) {
  vlIni::Ini().WriteBool(vlIni::ReportSection(), "DebugLoadDataFromVorel3"_t, true);
  const auto takeDump = [] {
    const Path file = pqUtils::DataDir() / pqUtils::ListFiles(pqUtils::DataDir(), "*.txt"_t).at(0);
    const Bytes dump = files::Read(file);
    files::Remove(file);
    return Text::FromGbk(dump).ToUtf8();
  };
  const std::string members = kColumns + R"(,"detailParams":{"a":"cookie"},"cookie" : )";

  Fetch(members + R"("id=\"secret\"錦")", R"({"itemList":[]})");
  EXPECT_EQ(takeDump(), Document(members + "\"\"") + "\r\n\r\n\r\n" + R"({"itemList":[]})");

  EXPECT_THROW(Load(R"({"a":"b,"cookie":"secr)"), json::EJsonSyntax);
  EXPECT_EQ(takeDump(), R"({"a":"b,"cookie":")");

  Fetch(kColumns + R"(,"dataDirName":"missing")", R"({"itemList":[]})");
  EXPECT_THAT(files::Read(vlLog::GetLog().LogFileFullName()), HasSubstr(Gbk("调试信息保存失败")));
}

TEST_F(JsonData, DebugDumpsHideCookiesAndPasswordsAndNeverReplaceEachOther) {
  vlIni::Ini().WriteBool(vlIni::ReportSection(), "DebugLoadDataFromVorel3"_t, true);
  const std::pair<std::string, std::string> documents[] = {
      {R"({"c\u006fokie":"s1","detailDataUrl":"http://user:pw1@host/rows"})",
       R"({"c\u006fokie":"","detailDataUrl":"http://user:@host/rows"})"},
      {R"({"\u0063\u006F\u006f\u006b\u0069\u0065" : "s\"2", "a":"https:\/\/me:p@w2@host\/a"})",
       R"({"\u0063\u006F\u006f\u006b\u0069\u0065" : "", "a":"https:\/\/me:@host\/a"})"},
      {R"({"Cookie":"not read","a":"http://host/x:y@z","b":"cookie","c":"cookie"})",
       R"({"Cookie":"not read","a":"http://host/x:y@z","b":"cookie","c":"cookie"})"},
  };
  for (const auto& [document, dump] : documents) EXPECT_THROW(Load(document), Exception);

  const std::vector<Path> dumps = pqUtils::ListFiles(pqUtils::DataDir(), "*.txt"_t);
  ASSERT_EQ(dumps.size(), std::size(documents));
  std::vector<std::string> dumped;
  for (const Path& file : dumps) dumped.push_back(files::Read(pqUtils::DataDir() / file));
  for (const auto& [document, dump] : documents) EXPECT_THAT(dumped, testing::Contains(dump));
}

}  // namespace
}  // namespace pq::pqDataReader
