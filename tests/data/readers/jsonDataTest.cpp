#include <gmock/gmock.h>

#include "base/pqUtils.h"
#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "fieldList.h"
#include "foundation/vlIni.h"
#include "foundation/vlLog.h"
#include "platform/files/files.h"
#include "support/failure.h"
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
