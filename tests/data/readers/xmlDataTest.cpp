/*
 * Feeds XML documents to the reader, directly or through a local web server, and checks the fields
 * and rows that reach the dataset. In a document, Table1 elements define the columns and must come
 * before the Table2 elements, which hold the rows. The tests also pin down what a failed load may
 * leave behind: the dataset unchanged and, with the debug switch on, a copy of the document and a
 * log entry.
 */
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
using test::RowTexts;
using testing::ElementsAre;
using testing::HasSubstr;

// The smallest column definition: rows supply its values in an element "a". Documents with rows
// need it first, or their Table2 is refused as out of order.
const std::string kColumn =
    "<Table1><ReportName>品名</ReportName><SpFieldName>a</SpFieldName></Table1>";

TEST(XmlData, LoadsColumnsAndRowsOverHttps) {
  test::WebServer server(test::WebServer::Scheme::kHttps);
  server.Trust();
  // Tags match in any case, and both 金额 columns read the same Sum. Decimals are cut, not rounded:
  // 12.349 gives 12.34 and 12, and 7.5 gives 7. The width "abc" is listed as 255 and a missing one
  // as 0.
  server.On("/rows", {.body = R"(<Data>
    <table1><ReportName>品名</ReportName><SpFieldName>Name</SpFieldName></table1>
    <Table1><ReportName>金额</ReportName><SpFieldName>Sum</SpFieldName><ColumnWidth>abc</ColumnWidth>
      <ColumnDataType>2</ColumnDataType><FixedLen>2</FixedLen></Table1>
    <Table1><ReportName>金额</ReportName><SpFieldName>Sum</SpFieldName><ColumnWidth>9</ColumnWidth>
      <ColumnDataType>4</ColumnDataType></Table1>
    <Table1><ReportName>日/期</ReportName><SpFieldName>Day</SpFieldName>
      <ColumnDataType>5</ColumnDataType><Other>x</Other></Table1>
    <TABLE2><NAME>螺栓 &amp; 垫片</NAME><Sum>12.349</Sum><Day>2014-02-28T10:00:00</Day><X>1</X></TABLE2>
    <Table2><Sum>7.5</Sum> <Name/></Table2>
    <Name>outside any row</Name>
  </Data>)"});
  pqClientDB::TpqClientDataSet set;

  TpqXmlDataReader::LoadFromURL(set, server.Url("/rows"));

  EXPECT_EQ(test::FieldList(set.Data()), "品名:0 金额:255 金额2:9 日_期:0");
  EXPECT_THAT(RowTexts(set.Data()), ElementsAre("螺栓 & 垫片|12.34|12|2014-02-28", "|7.5|7|"));

  // Columns without rows still open the dataset, and the two rows loaded before are gone.
  TpqXmlDataReader::ParseXML(set, kColumn);
  EXPECT_TRUE(set.IsOpen());
  EXPECT_EQ(set.RecordCount(), 0);
}

TEST(XmlData, ReadsGbkAndUtf8EvenWhenMixed) {
  const std::string start = "<r>" + kColumn, end = "<Table2><a>錦品</a></Table2></r>";
  const auto gbk = [](const std::string& utf8) { return Text::FromUtf8(utf8).Gbk(); };
  // The bytes decide, not only the declaration: the third document names no encoding and the last
  // declares UTF-8 but has its row in GBK. 錦 is not in GB2312, so that label has to be read as the
  // wider GBK.
  for (const Bytes& document : {
           "<?xml version='1.0' encoding = 'gb2312'?>" + gbk(start + end),
           "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + start + end,
           "<?xml version='1.0'?>" + gbk(start + end),
           "<?xml version='1.0' encoding='UTF-8'?>" + start + gbk(end),
       }) {
    pqClientDB::TpqClientDataSet set;
    TpqXmlDataReader::ParseXML(set, document);
    EXPECT_EQ(test::FieldList(set.Data()), "品名:0");
    EXPECT_THAT(RowTexts(set.Data()), ElementsAre("錦品"));
  }
}

TEST(XmlData, AFailureLeavesTheDatasetAsItWas) {
  pqClientDB::TpqClientDataSet set;
  // All the failing calls below share this one dataset, so a change made by any of them would show
  // in the last check.
  set.SetData(test::MakeTable({"旧"}, {{"1"}}));
  const std::pair<std::string, std::string> cases[] = {
      {"", "没有下载到任何数据"},
      {"<r/>", "没有下载到任何数据"},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><r/>", "不支持XML编码“ISO-8859-1”"},
      {"<r><Table2/></r>", "Table2标签发生次序异常"},
      {"<r>" + kColumn + "<Table2/><Table1/></r>", "Table1标签发生次序异常"},
      {"<r>" + kColumn + "<Table1/></r>", "，已有字段：品名"},
      {"<Table1><ReportName>a</ReportName><ColumnWidth>2000000000</ColumnWidth></Table1>",
       "添加字段“a”定义失败，"},
  };
  for (const auto& bad : cases) {
    EXPECT_THAT(FailureOf([&] { TpqXmlDataReader::ParseXML(set, bad.first); }),
                HasSubstr(bad.second));
  }
  // In the first document a whole row is read before the missing end tag is noticed, so rows may
  // not reach the dataset until parsing has succeeded. In the second, an external entity must
  // raise an error.
  for (const std::string& broken : {
           "<r>" + kColumn + "<Table2><a>1</a></Table2>",
           "<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><r>" + kColumn +
               "<Table2><a>&e;</a></Table2></r>",
       }) {
    EXPECT_THROW(TpqXmlDataReader::ParseXML(set, broken), xml::EXMLError);
  }
  EXPECT_EQ(FailureOf([&] { TpqXmlDataReader::LoadFromURL(set, "http://127.0.0.1/"_t, 1); }),
            "不支持的远程数据格式");
  EXPECT_TRUE(set.IsOpen());
  EXPECT_THAT(RowTexts(set.Data()), ElementsAre("1"));
}

TEST(XmlData, DebugSwitchKeepsTheDocumentAndLogsTheAddress) {
  vlIni::Ini().WriteBool(vlIni::ReportSection(), "DebugLoadFromURL"_t, true);
  test::WebServer server;
  server.On("/rows", {.body = "<broken"});
  pqClientDB::TpqClientDataSet set;

  const Text address = server.Url("/rows").Replaced("//"_t, "//user:secret@"_t);
  EXPECT_THROW(TpqXmlDataReader::LoadFromURL(set, address), xml::EXMLError);
  // The document cannot be parsed, so its copy must be written regardless of the failure, and the
  // second load must not overwrite the copy of the first.
  EXPECT_THROW(TpqXmlDataReader::LoadFromURL(set, address), xml::EXMLError);

  const std::vector<Path> dumps = pqUtils::ListFiles(pqUtils::DataDir(), "*_*_*-*_*_*.xml"_t);
  ASSERT_EQ(dumps.size(), 2u);
  for (const Path& dump : dumps) EXPECT_EQ(files::Read(pqUtils::DataDir() / dump), "<broken");
  const Bytes log = files::Read(vlLog::GetLog().LogFileFullName());
  // The log holds GBK bytes, so the expected text is converted too. The user name stays in the
  // address, and only the password is blanked.
  EXPECT_THAT(log, HasSubstr(Format("LoadFromURL=“%s”"_t, address.Replaced("secret"_t, {})).Gbk()));
  EXPECT_THAT(log, testing::Not(HasSubstr("secret")));
}

}  // namespace
}  // namespace pq::pqDataReader
