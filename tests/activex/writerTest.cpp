#include "activex/pageTest.h"
#include "platform/table/packet.h"
#include "support/pdf.h"
#include "support/tables.h"
#include "support/webServer.h"

namespace pq::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class WriterTest : public PageTest {
 protected:
  static table::Table Rows() { return table::LoadFromFile(DataFile("table_m.cds")); }

  // "name size value" for the fields that follow the twelve fixed ones.
  static std::vector<std::string> HeadItems() {
    const table::Table header = table::LoadFromFile(DataFile("table_b.cds"));
    std::vector<std::string> items;
    for (int index = 12; index < header.FieldCount(); ++index) {
      const table::Field& field = header.FieldAt(index);
      items.push_back(
          Format("%s %d %s"_t, field.name, field.size, header.AsText(0, index)).ToUtf8());
    }
    return items;
  }

  // A call of a writer, what it gives with the code that it leaves, and what its box holds.
  struct Call {
    const char* call;
    const char* resultAndCode;
    const char* box;
  };

  // Calls `call` on a new writer, keeping what it gives in `result`, and sees that it showed a box
  // that holds `box`, or none where `box` is empty.
  void ExpectBoxOfCall(const std::string& call, const char* box) {
    const std::string boxes =
        BoxesOf("w = new ActiveXObject('PqCtl.pqWriteData'); var result = " + call);
    EXPECT_THAT(boxes, HasSubstr(box));
    EXPECT_EQ(boxes.empty(), *box == '\0');
  }
};

TEST_F(WriterTest, TheSamplePagePrintsItsDeliveryNote) {
  EXPECT_EQ(BoxesOf(files::Read(SourceFolder() / "examples/container/page.js")), "");
  EXPECT_THAT(PrintedTexts(), ElementsAre(ElementsAre(AllOf(
                                  HasSubstr("江南机电设备有限公司"), HasSubstr("王小明"),
                                  HasSubstr("盒 30 6.25 187.50\n"),
                                  HasSubstr("叁仟贰佰肆拾玖元玖角"), HasSubstr("67 3249.90\n")))));
}

TEST_F(WriterTest, NamesAndSizesTheHeadItems) {
  EXPECT_EQ(
      Run(R"(w.WriteData(7, "销售单", ["金额:12.50", " ", " 金额 : 3", ":无名", "a:1", "x3:a:b",
                                             "x:1", "x:2"],
                               ["尾注", "电话:110"], [0], ["品名"], []))"),
      "0");
  EXPECT_THAT(HeadItems(),
              ElementsAre("金额 6 12.50", "金额2 5  3", "字段3 5 无名", "a 50 1", "x3 4 a:b",
                          "x 50 1", "x4 50 2", "字段7 4 尾注", "电话2 4 110"));
}

TEST_F(WriterTest, WritesABillPieceByPiece) {
  EXPECT_EQ(Run(R"([w.WriteReportHead(-1, "销售单", ["合计:", "经手人:张三"]),
                    w.WriteColOption([0, "4", 1], ["名称", "数量", "a".repeat(29) + "錦錦"]),
                    w.WriteRowData("螺栓\r\n甲乙丙\n甲\r垫片\n\n乙\n"),
                    w.WriteRowData(["钢管", 2.5, null, "轴承"]),
                    w.WriteReportEnd(["合计:15.00", " 经手人:李四", "没有:1"]), w.ErrCode])"),
            "0,0,0,0,0,0");
  EXPECT_THAT(HeadItems(), ElementsAre("合计 20 15.00", "经手人 5 张三"));
  EXPECT_THAT(RowTexts(Rows()), ElementsAre("螺栓|甲乙|甲", "垫片||乙", "钢管|2.5|", "轴承||"));
  EXPECT_EQ(Rows().FieldAt(2).name, Text::Repeat('a', 29));
}

TEST_F(WriterTest, EachFailureHasItsCodeWhichSticks) {
  const Call cases[] = {
      {"w.WriteReportHead(1, 'a', null)", "1,2", ""},
      {"w.WriteReportHead(1, 'a', 'no array')", "1,4", "参数必须是数组"},
      {"w.WriteData(1, 'a', [], undefined, [0], ['b'], [])", "1,3", ""},
      {"w.WriteData(1, 'a', [], 'no array', [0], ['b'], [])", "1,8", ""},
      {"w.WriteColOption(null, ['b'])", "1,2", ""},
      {"w.WriteColOption([], [])", "1,3", ""},
      {"w.WriteColOption([0, 0], ['b'])", "1,5", "列表索引 1 超出范围"},
      {"w.WriteRowData(['x'])", "1,3", ""},
      {"w.WriteData(1, 'a', [], [], [0, 0, 0], ['b', '', 'c'], [1, 2, 3])", "1,5",
       "记录字段号 2 超出定义范围 1 (ColCount = 3)"},
      {"w.WriteReportEnd(null)", "0,2", ""},
      {"w.ExpandPageHeader('a', 'no array')", "1,1", "参数必须是数组"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.call);
    ExpectBoxOfCall(each.call, each.box);
    EXPECT_EQ(Run("[w.WriteColOption([0], ['b']), w.WriteReportEnd([]), bill('A1', [])]"), "1,1,1");
    EXPECT_EQ(Run("[result, w.ErrCode]"), each.resultAndCode);
  }
  EXPECT_THAT(LogText(), AllOf(HasSubstr("WriteHeadAndEndData 错误号码：1"),
                               HasSubstr("WriteRowData 错误号码：1"), HasSubstr("ErrorCode = 8")));
}

TEST_F(WriterTest, RefusesANumberThatItsFieldCannotHoldWhole) {
  const Call cases[] = {
      {"w.WriteData(1, 'a', [], [], [4], ['数量'], ['12345'])", "1,5",
       "字段“数量”只能容纳 4 字节，数值“12345”放不下"},
      {"w.WriteData(1, 'a', [], [], [4], ['金额'], ['-2.5', '1,234.5'])", "1,5",
       "字段“金额”只能容纳 4 字节，数值“1,234.5”放不下"},
      {"w.WriteData(1, 'a', [], [], [4, 4], ['数量', '单位'], ['1234  ', '12345号'])", "0,0", ""},
      {"w.WriteData(1, 'a', [], [], [4], ['数量'], [' 1234'])", "1,5", "数值“ 1234”放不下"},
      {"w.WriteReportHead(123456, 'a', [])", "1,5",
       "字段“样式编号”只能容纳 5 字节，数值“123456”放不下"},
      {"w.WriteData(-1234, 'a', [], [], [0], ['品名'], [])", "0,0", ""},
      {"w.WriteReportHead(1, 'a', ['合计:']) + w.WriteReportEnd(['合计:' + '9'.repeat(21)])", "0,5",
       "字段“合计”只能容纳 20 字节"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.call);
    files::Remove(DataFile("table_m.cds"));
    ExpectBoxOfCall(each.call, each.box);
    EXPECT_EQ(Run("[result, w.ErrCode]"), each.resultAndCode);
  }
  // A refused row leaves the rows written before it.
  EXPECT_EQ(Run("w = new ActiveXObject('PqCtl.pqWriteData'); [w.WriteColOption([0, 3], ['品名', "
                "'数量']), w.WriteRowData(['货2', '12']), w.WriteRowData(['货3', '1000']), "
                "w.ErrCode]"),
            "0,0,1,5");
  EXPECT_THAT(RowTexts(Rows()), ElementsAre("货2|12"));
}

TEST_F(WriterTest, RefusesRowsOfAnUnknownTypeAndGoesOn) {
  Run("bill('A1', ['货1'])");
  EXPECT_EQ(BoxesOf("var result = w.WriteRowData(42)"), "错误: 数据类型 3 不支持:\n42\n");
  EXPECT_EQ(Run("[result, w.ErrCode, w.WriteRowData('货2')]"), "1,0,0");
  EXPECT_THAT(RowTexts(Rows()), ElementsAre("货1", "货2"));
}

TEST_F(WriterTest, AFailedBillNeverPrintsAsTheOneBefore) {
  Run("style('销售单', [['#品名']]); bill('A1', ['货1']); w.PrintWithoutDialog()");
  EXPECT_EQ(Run("w.WriteData(-1, '销售单', null, [], [0], ['品名'], ['货2'])"), "1");
  EXPECT_THAT(FailureOfScript("w.PrintWithoutDialog()"), StartsWith("page: Error"));
  EXPECT_EQ(PrintedFiles().size(), 1u);
}

TEST_F(WriterTest, ABillRefusedInPartReachesNoPaperUntilANewOneIsWritten) {
  Run("style('销售单', [['@单据编号'], ['#品名']])");
  const char* const refusals[] = {
      // The second call of rows is refused, after the first has been written.
      "w.WriteReportHead(-1, '销售单', ['单据编号:A1']), w.WriteColOption([4], ['品名']),"
      "w.WriteRowData(['12']), w.WriteRowData(['12345'])",
      "bill('A1', ['货1']),"
      "w.WriteData(-1, '销售单', [], [], [0, 0, 0], ['品名', '', 'c'], [1, 2, 3])",
      "w.WriteReportHead(-1, '销售单', ['单据编号:']), w.WriteColOption([0], ['品名']),"
      "w.WriteReportEnd(['单据编号:' + '9'.repeat(21)])",
  };
  for (const char* refusal : refusals) {
    SCOPED_TRACE(refusal);
    BoxesOf("w = new ActiveXObject('PqCtl.pqWriteData'); [" + std::string(refusal) + "]");
    for (const char* run : {"w.PrintWithoutDialog()", "w.Print()", "w.Preview()", "w.ExportData(0)",
                            "panel.QuickPosPrint()"}) {
      SCOPED_TRACE(run);
      const std::string failure =
          run[0] == 'p'
              ? BoxesOf("var panel = new ActiveXObject('PqCtl.pqOCXReport'); " + std::string(run))
              : FailureOfScript(run);
      EXPECT_THAT(failure, HasSubstr("这张单据的数据没有全部写入（ErrCode = 5）"));
    }
    // A control made anew reads the same files.
    EXPECT_THAT(FailureOfScript("new ActiveXObject('PqCtl.pqWriteData').PrintWithoutDialog()"),
                HasSubstr("ErrCode = 5"));
    EXPECT_THAT(PrintedFiles(), IsEmpty());
  }
  Run("w = new ActiveXObject('PqCtl.pqWriteData'); bill('A2', ['货2']); w.PrintWithoutDialog()");
  EXPECT_THAT(PrintedTexts(), ElementsAre(ElementsAre("A2\n货2\n")));
}

// The files keep the rows of the bill before beside the new header.
TEST_F(WriterTest, ABillWhoseRowsDidNotComeFromTheServerReachesNoPaperUntilItHasRows) {
  Run("style('销售单', [['@单据编号'], ['#品名']]); bill('A1', ['货1']);"
      "w.WriteReportHead(-1, '销售单', ['单据编号:A2'])");
  const std::string url = "http://127.0.0.1:" + std::to_string(WebServer::RefusingPort());
  BoxesOf("var result = w.LoadDetailFromURL('" + url + "', 0)");
  EXPECT_EQ(Run("result"), "-1");
  for (const std::string& run :
       {std::string("w.PrintWithoutDialog()"),
        std::string("var panel = new ActiveXObject('PqCtl.pqOCXReport'); panel.QuickPosPrint()")}) {
    EXPECT_THAT(run[0] == 'w' ? FailureOfScript(run) : BoxesOf(run),
                HasSubstr("这张单据的明细数据没有加载"));
  }
  EXPECT_THAT(PrintedFiles(), IsEmpty());
  Run("w.WriteColOption([0], ['品名']); w.WriteRowData(['货2']); w.PrintWithoutDialog()");
  EXPECT_THAT(PrintedTexts(), ElementsAre(ElementsAre("A2\n货2\n")));
}

TEST_F(WriterTest, BuildsAStyleLineByLine) {
  EXPECT_EQ(Run(R"([w.AddLine(1), cell("a"), w.SetLineHeight(9), w.MergeCell(0, 0, 0, 1),
                    w.SetReportMargin(1, 1, 1, 1), w.SetCellFont("宋体", 9, 0, 0, 0, 0)])"),
            "-1,-1,-1,-1,-1,-1");
  EXPECT_EQ(Run(R"(w.CreateReport("销售单.QVK", 1);
                   w.SetReportMargin(50, -1, -1, -1);
                   w.AddLine(1); cell("没有结束的行");
                   w.AddLine(2);
                   [cell("甲"), cell("乙"), cell("丙"), cell("丁")])"),
            "0,0,0,-1");
  EXPECT_EQ(Run(R"(w.EndLine(); w.EndLine();
                   line(["#品名", ""]);
                   [w.MergeCell(1, 0, 1, 1), w.SetCellFont("黑体", 9, 1, 0, 0, 0),
                    w.MergeCell(0, 0, 9, 9), w.EndReport(), bill("A1", ["货1"]),
                    w.PrintWithoutDialog()])"),
            "0,-1,-1,0,0,1000");
  ASSERT_EQ(PrintedTexts(), (JobTexts{{"甲 乙 丙\n货1\n"}}));
  const GreyImage page = RenderPdfPage(PrintedFiles()[0]);
  EXPECT_GT(page.size.width, page.size.height);
  EXPECT_NEAR(page.InkBounds().top, 195, 10);
}

// A page script's sums leave tiny remainders, which the writer keeps with an exponent.
TEST_F(WriterTest, ARemainderWrittenWithAnExponentCountsAsTheNumberItIs) {
  Run(R"(function money(text) {
           return w.AddCell(text, 200, 9, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 1);
         }
         w.CreateReport("销售单", 0);
         w.AddLine(2); cell("#品名"); money("#金额"); w.EndLine();
         w.AddLine(2); money("^金额"); cell("~金额"); w.EndLine();
         w.EndReport();
         w.WriteData(-1, "销售单", ["单据编号:A1"], [], [0, 0], ["品名", "金额"],
                     ["甲", 0.1 * 3 - 0.3, "乙", 15.5]);
         w.PrintWithoutDialog())");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"甲 0.00\n乙 15.50\n15.50 壹拾伍元伍角整\n"}}));
}

TEST_F(WriterTest, AnUnfinishedStyleSurvivesAPrint) {
  Run(R"(style("销售单", [["旧"], ["#品名"]]);
         bill("A1", ["货1"]);
         w.CreateReport("销售单", 0);
         line(["新"]);
         w.PrintWithoutDialog();
         cell("版"); w.SetLineHeight(40); w.SetCellFont("黑体", 12, 0, 0, 0, 0);
         line(["#品名"]);
         w.EndReport();
         bill("A2", ["货2"]);
         w.PrintWithoutDialog())");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"旧\n货1\n"}, {"新 版\n货2\n"}}));
}

TEST_F(WriterTest, AStyleThatCouldNotBeStoredStaysOutOfTheNext) {
  EXPECT_THAT(BoxesOf("var results = [style('退货?单', [['退货']]), w.EndReport()]"),
              HasSubstr("保存模板时出错"));
  EXPECT_EQ(Run("results"), "5,5");
  Run("style('销售单', [['标题'], ['#品名']]); bill('A1', ['货1']); w.PrintWithoutDialog()");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"标题\n货1\n"}}));
}

TEST_F(WriterTest, TheStyleNumberChoosesTheTemplate) {
  Run("style('销售单', [['#品名']]); style('退货单', [['#品名']])");
  RunSql("UPDATE printqvk SET RecNumber = 12 WHERE FNames LIKE '退货单%'");
  const struct {
    const char* numberAndTitle;
    const char* resultAndName;
    const char* box;
  } cases[] = {
      {"12, '销售单'", "1000,退货单.qvk", ""},
      {"13, '销售单'", "1000,销售单.qvk", ""},
      {"13, ''", "-1,", "错误: 没有传入样式名称!"},
      {"-1, ''", "-1,", "错误: 无效的打印样式文件名称！"},
      {"0, '销售单'", "-1,", "错误: 无效的打印样式编号！"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.numberAndTitle);
    Run(std::string("w.WriteData(") + each.numberAndTitle + ", [], [], [0], ['品名'], ['货'])");
    EXPECT_THAT(BoxesOf("var result = w.PrintWithoutDialog()"), StartsWith(each.box));
    EXPECT_EQ(Run("[result, w.TemplateName.toLowerCase()]"), each.resultAndName);
  }
}

TEST_F(WriterTest, ExpandsCellsForTheOutputOnly) {
  Run(R"(style("销售单", [["尺码", "@颜色"], ["#数量", "#颜色"], ["", "^颜色"]]);
         function write() {
           w.WriteData(-1, "销售单", ["红:红色", "深 蓝:蓝色"], [], [0, 0, 0, 0],
                       ["小", "大", "红", "深 蓝"], [1, 2, 3, 4, 5, 6, 7, 8]);
         }
         w.ExpandPageHeader("尺码", ["S", "L"]);
         w.ExpandPageDetail("#数量", ["#小", "#大"]);
         w.ExpandPageRow("颜色", '红,"深 蓝"', true, true, true);
         write();
         w.PrintWithoutDialog();
         w.ExpandPageRow("", "", false, false, false);
         write();
         w.PrintWithoutDialog())");
  EXPECT_THAT(PrintedTexts(), ElementsAre(ElementsAre("S L 红色 蓝色\n1 2 3 4\n5 6 7 8\n10 12\n"),
                                          ElementsAre(StartsWith("尺码"))));
}

TEST_F(WriterTest, DataThatTheEngineLoadsEndTheExpansions) {
  const std::string json =
      R"({"reportNumber":-1,)" + Text::FromUtf16(BillJson("J1", 2)).Mid(1).ToUtf8();
  EXPECT_EQ(Run(R"(style("销售单", [["单号", "@单据编号"], ["#品名"]]);
                   w.ExpandPageHeader("单号", ["甲", "乙"]);
                   [w.LoadDataFromVorel3(')" +
                json + "', 3), w.PrintWithoutDialog(), w.PrintTimes]"),
            "0,1000,1");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"单号 J1\n货1\n货2\n"}}));

  const std::string url = "http://127.0.0.1:" + std::to_string(WebServer::RefusingPort());
  EXPECT_THAT(BoxesOf("var result = w.LoadDetailFromURL('" + url + "', 0)"), HasSubstr(url));
  EXPECT_EQ(Run("result"), "-1");
}

TEST_F(WriterTest, PrintsTheRowsOfAServerUnderItsOwnHeader) {
  WebServer server;
  server.On("/rows", {R"(<r><Table1><ReportName>品名</ReportName><SpFieldName>n</SpFieldName>
                                    <ColumnWidth>20</ColumnWidth></Table1>
                            <Table2><n>轴承</n></Table2></r>)"});
  Run("style('销售单', [['@单据编号'], ['#品名']]); bill('A1', ['货1'])");
  EXPECT_EQ(Run("w.LoadDetailFromURL('" + server.Url("/rows").ToUtf8() + "', 0)"), "0");
  Run("w.PrintTimesLimit = 1; w.PrintWithoutDialog()");
  EXPECT_THAT(BoxesOf("w.PrintWithoutDialog()"), HasSubstr("上限"));
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1\n轴承\n"}}));
}

TEST_F(WriterTest, ABatchOutlivesTheEngineThatStartedIt) {
  Run("style('销售单', [['@单据编号'], ['#品名']]); w.TemplateName = '销售单'");
  EXPECT_EQ(Run("w.BeginBatchPrint()"), "0");
  for (const char* number : {"B1", "B2"}) {
    Run("w.LoadDataFromVorel3('" + Text::FromUtf16(BillJson(number, 1)).ToUtf8() + "', 3)");
  }
  EXPECT_EQ(Run("[w.EndBatchPrint(), w.EndReport()]"), "0,0");
  BoxesOf("while (w.BeginBatchPrint() !== 0) {}");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"B1\n货1\n"}, {"B2\n货1\n"}}));
}

// A batch only queues what is loaded meanwhile: the bill that the page wrote stays its bill.
TEST_F(WriterTest, PrintsThePagesBillAfterABatch) {
  Run("style('销售单', [['@单据编号'], ['#品名']]); w.TemplateName = '销售单'; bill('A1', ['a'])");
  EXPECT_EQ(Run("w.BeginBatchPrint()"), "0");
  Run("w.LoadDataFromVorel3('" + Text::FromUtf16(BillJson("J1", 1)).ToUtf8() + "', 3)");
  EXPECT_EQ(Run("w.EndBatchPrint()"), "0");
  BoxesOf("while (w.BeginBatchPrint() !== 0) {}");  // Once that batch has printed.
  EXPECT_EQ(Run("w.PrintWithoutDialog()"), "1000");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"J1\n货1\n"}, {"A1\na\n"}}));
}

TEST_F(WriterTest, PassesSettingsToTheEngine) {
  Run("style('销售单', [['#品名']]); w.TemplateName = '销售单'; w.AllowExport = false");
  EXPECT_EQ(Run("[w.StyleNames, w.StyleIndex, w.ExportTimes]"), "1:基本样式,0,0");
  EXPECT_THAT(files::Read(Installation() / "CONFIG.CFG"), testing::ContainsRegex("=NO"));
  EXPECT_THAT(Run("w.VersionInfo"),
              AllOf(HasSubstr(Run("w.Version")),
                    testing::EndsWith("\r\nPressel所在目录: " + Installation().string() + "/")));
  EXPECT_THAT(BoxesOf("var result = w.EndBatchPrint()"), HasSubstr("批量打印未开始"));
  EXPECT_EQ(Run("[result, w.ErrCode]"), "1,1");
}

TEST_F(WriterTest, LooksForTheEngineUntilItIsThere) {
  const Path engine = Installation() / "libpqcore.so";
  files::Move(engine, Sandbox() / "aside");
  EXPECT_THAT(BoxesOf("var result = w.CreateReport('a', 0)"), HasSubstr("无法加载 PqCore.Dll，"));
  EXPECT_EQ(Run("result"), "5");
  EXPECT_THAT(FailureOfScript("w.Preview()"), HasSubstr("无法加载 PqCore.Dll，"));

  files::Move(Sandbox() / "aside", engine);
  EXPECT_THAT(BoxesOf("w.Version"), IsEmpty());
}

TEST_F(WriterTest, ReportsAnEngineWithoutItsEntryPoint) {
  files::Copy(BuildFolder() / "tests/activex/libdevices_empty.so", Installation() / "libpqcore.so");
  EXPECT_THAT(BoxesOf("w.Version"), HasSubstr("PqCore.Dll 无法获取 CreateReport 方法入口"));
}

}  // namespace
}  // namespace pq::test
