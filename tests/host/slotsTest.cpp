// The methods and exports that an ordinary print does not pass through.
#include <gmock/gmock.h>

#include "host/builtLibrary.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/readOnlyData.h"
#include "support/webServer.h"
#include "support/xls.h"

namespace pq::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Both ways of running the update, the export and the report's method, must move the file out of
// the update folder and leave a store from which the bill prints.
TEST(Slots, TakeOverTheStylesOfTheUpdateFolder) {
  const Path store = Installation() / "data/ZOVO.mdb";
  const Path update = Installation() / "data/UPDATEQVK";
  // The store is read once before and once after NewBillReport, so the two copies differ by the
  // bill's style.
  const Bytes emptyStore = files::Read(store);
  NewBillReport();
  const Bytes storeWithBill = files::Read(store);
  files::MakeFolder(update);

  const std::function<void()> updates[] = {EXPORTED(UpdateQvk), [] { NewReport()->UpdateQvk(); }};
  for (const auto& run : updates) {
    // Without going back to the empty store, the second round would find the style that the first
    // one took over, and would print even if its own update did nothing.
    files::ReplaceAtomically(store, emptyStore);
    files::ReplaceAtomically(update / "ZOVO.mdb", storeWithBill);
    run();
    EXPECT_FALSE(files::IsFile(update / "ZOVO.mdb"));
    const auto report = NewReport();
    LoadBill(*report, "A1", 1);
    report->PrintWithoutDialog();
  }
  // Two equal jobs of one page, one for each way of updating.
  EXPECT_EQ(PrintedTexts(), JobTexts(2, {"销售单 A1\n货1\n"}));
}

TEST(Slots, TellAUserWhoMayNotWriteTheDataFolderWhyAndWhereTheLogWent) {
  const auto report = NewBillReport();
  const Path state = std::getenv("XDG_STATE_HOME");
  // The fallback log is expected below this folder, so it is opened up before the data folder
  // becomes read-only.
  std::filesystem::permissions(state, std::filesystem::perms::all);
  testing::internal::CaptureStderr();
  {
    // The guard spans the load alone. Its destructor has run before the checks below read the
    // result and the logs.
    const ReadOnlyDataFolder readOnly;
    report->LoadData(WideText(BillJson("A1", 1)), 0, true);
  }
  const std::string boxes = testing::internal::GetCapturedStderr();
  EXPECT_EQ(report->GetResult(), -1);
  const Path log = state / "pq/vorel.elf";
  EXPECT_THAT(boxes,
              testing::AllOf(HasSubstr("时出错！无法保存文件“" + Installation().native()),
                             HasSubstr("”：没有权限"), HasSubstr("日志已写到“" + log.native())));
  // The logs are kept in GBK, so they are converted before they are compared with the UTF-8
  // literals.
  EXPECT_THAT(Text::FromGbk(files::Read(log)).ToUtf8(), HasSubstr("没有权限"));
  // So does the crash reporter's own file, which lies beside the library.
  EXPECT_THAT(Text::FromGbk(files::Read(state / "pq/pqcore.elf")).ToUtf8(), HasSubstr("没有权限"));
}

// The rows pass through three routes: from the server into the first report, from the files that
// report leaves into `other`, and as a variant from one report to the other. The server's single
// row 螺栓 must replace the three rows loaded before it.
TEST(Slots, FetchTheRowsFromAServerAndHandThemToAnotherReport) {
  WebServer server;
  server.On("/rows", {.body = "<Data><Table1><ReportName>品名</ReportName><SpFieldName>Name"
                              "</SpFieldName></Table1><Table2><Name>螺栓</Name></Table2></Data>"});
  const Text url = server.Url("/rows");
  const auto report = NewBillReport();
  report->LoadData(WideText(BillJson("A1", 3)), 0, true);
  report->LoadDetailFromURL(url.Gbk().c_str(), 0, true);
  EXPECT_EQ(report->GetResult(), 0);
  // The same address with format 1 is refused, and GetDetailData below is still expected to hand
  // on the rows of the load that succeeded.
  report->LoadDetailFromURL(url.Gbk().c_str(), 1, true);
  EXPECT_EQ(report->GetResult(), -1);
  EXPECT_THAT(LogText(),
              HasSubstr("加载未知格式明细数据" + url.ToUtf8() + "时出错！不支持的远程数据格式"));

  // No LoadData is called on this report: its first print shows what the two file loads found.
  const auto other = NewBillReport();
  other->LoadMasterFile();
  other->LoadDetailFile();
  other->Print();
  pqVariant rows{};
  report->GetDetailData(rows);
  other->SetDetailData(rows);
  // Set between the two prints, so that only the second job carries the extra line 样张.
  other->SetWatermarkConfig(WideText(u"07576DF71BA0AA17A536AB7B36B40BD7462D2239"));
  other->Print();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"销售单 A1\n螺栓\n"}, {"销售单 A1\n螺栓\n样张\n"}}));
}

// The folder's name is set before the load, which then writes its data file there. The hidden
// field is named before the export, whose rows must keep 单据编号 and lack 品名.
TEST(Slots, ExportFromTheHostsOwnDataFolder) {
  const auto report = NewReport();
  report->SetDataDirName(ToShortString("门店"_t));
  report->LoadData(WideText(BillJson("A1", 1)), 0, true);
  EXPECT_TRUE(files::IsFile(Installation() / "门店/table_b.cds"));

  const Path file = Sandbox() / "数据.xls";
  report->AddHiddenExportField(ToShortString("品名"_t));
  report->ExportDataToFile(FromPath(file).Gbk().c_str());
  EXPECT_EQ(report->GetExportTimes(), 1);
  EXPECT_THAT(ReadXls(file).at(0).rows,
              testing::AllOf(Contains("单据编号|A1"), Not(Contains(HasSubstr("品名")))));
}

// Two lines take 980 pixels and stay together, while the third would make it 1470 and goes to a
// second page. Each line gets its height before CheckPageOverflow is called, as the check has to
// see the line at its full size. NextPage then ends the page of 丙 without leaving an empty one
// behind it.
TEST(Slots, BreakTheHostsOwnPagesWhereThePaperEnds) {
  const auto report = NewReport();
  IpqContentIntf* content = nullptr;
  report->BeginContent(&content);
  for (const Text& text : {"甲"_t, "乙"_t, "丙"_t}) {
    IpqLineIntf* const line = content->AppendLine();
    line->AppendCell()->SetText(ToShortString(text));
    line->SetHeight(490);
    report->CheckPageOverflow();
  }
  report->NextPage();
  report->SetShowPrintDialog(false);
  report->PrintContent();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"甲\n乙\n", "丙\n"}}));
}

TEST(Slots, ThatNeedAWindowSaySoWithoutADisplay) {
  const auto report = NewBillReport();
  LoadBill(*report, "A1", 1);
  // Print is in the list below because it has to show its dialog here.
  report->SetShowPrintDialog(true);
  for (const auto operation :
       {&IpqReport::Print, &IpqReport::Design, &IpqReport::Execute, &IpqReport::ExecuteForeground,
        &IpqReport::ExportData, &IpqReport::ExportDataForeground}) {
    (*report.*operation)();
    EXPECT_EQ(report->GetResult(), -1);
    EXPECT_THAT(LastError(*report), HasSubstr("没有可用的图形界面"));
  }
  // The calls report the same failure in three ways: the operations above through GetResult,
  // PreviewContent by throwing, and the exported function by returning -1.
  EXPECT_THAT(FailureOf([&] { report->PreviewContent(); }), HasSubstr("没有可用的图形界面"));
  const Bytes packet = XmlPacket("品名", "螺栓");
  EXPECT_EQ(EXPORTED(Run_DesignFrm)(0, Packet(packet), Packet(packet), "Bill", 0), -1);
}

TEST(Slots, ReachTheStoreAndTheSettings) {
  const auto report = NewBillReport();
  IpqTemplateIntf* style = nullptr;
  report->OpenTemplate("销售单"_t.Gbk().c_str(), &style);
  EXPECT_EQ(style->GetDetailLineCount(), 1);

  // The settings are looked for in the file right after the setters, with no call in between that
  // would save them. Other lines may stand beside them.
  report->SetAllowExport(false);
  report->SetAllowPreviewEdit(false);
  EXPECT_THAT(Text::FromGbk(files::Read(Installation() / "CONFIG.CFG")).Lines(),
              testing::IsSupersetOf({"ALLOWEXPORT=NO"_t, "ALLOWPREVIEWEDIT=NO"_t}));

  const auto other = NewReport();
  other->SetStoreKind(1);
  // A refused kind leaves the one set before in place, so the store is still of kind 1 when the
  // numbered style is asked for below, and that lookup fails.
  EXPECT_EQ(FailureOf([&] { other->SetStoreKind(2); }),
            "样式存储方式 2 不存在：只能是 0（数据库）或 1（DBF）");
  EXPECT_EQ(other->GetStoreKind(), 1);
  ShortString name{};
  EXPECT_THAT(FailureOf([&] { other->GetStyleTemplateName(12, name); }), HasSubstr("不支持 DBF"));
}

}  // namespace
}  // namespace pq::test
