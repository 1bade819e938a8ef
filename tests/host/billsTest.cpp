/*
 * Takes single bills from their data to paper and checks both the print and what the host and user
 * are told when something fails. Data enters as JSON, as packets or through the report's own
 * methods; a stored style lays it out; the result is read back as page texts, from the print
 * folder or from a private CUPS server. A result of 1000 means success and -1 failure. The failure
 * tests compare the same message in several places: the report's last error, the log, and the
 * message box, which lands on stderr here.
 */
#include <gmock/gmock.h>

#include "host/builtLibrary.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/pdf.h"
#include "support/privateCups.h"
#include "support/tables.h"

namespace pq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The bill style holds two rows a page, so a bill of three rows fills these two pages, with the
// title and number repeated on the second.
const std::string kPage1 = "销售单 A1\n货1\n货2\n";
const std::string kPage2 = "销售单 A1\n货3\n";

TEST(Bills, AreDesignedAndPrintedWithTheTwoTextFunctionsAlone) {
  const auto invoke = EXPORTED(VorelInvoke);
  invoke(u"CreateReport", uR"({"TemplateName":"销售单","Orientation":1})");
  // The cell marked @ takes a field of the master data and prints once; the one marked # prints
  // once for each detail row, which gives A1, 货1, 货2.
  for (const auto* cell :
       {uR"({"Text":"@单据编号","Width":200})", uR"({"Text":"#品名","Width":200})"}) {
    invoke(u"AddLine", uR"({"CellCount":1})");
    invoke(u"AddCell", cell);
    invoke(u"EndLine", nullptr);
  }
  invoke(u"EndReport", u"");

  EXPECT_EQ(EXPORTED(VorelLoadData)(BillJson("A1", 2).c_str(), 0), 0);
  // An empty answer alone proves little, since null arguments get one too, so the printed text is
  // checked as well.
  EXPECT_EQ(std::u16string(invoke(u"PrintWithoutDialog", u"")), u"");

  ASSERT_EQ(PrintedTexts(), (JobTexts{{"A1\n货1\n货2\n"}}));
  // The long side of A4, 297 mm, in tenths of a millimetre: the orientation given above laid the
  // page on its side.
  EXPECT_NEAR(PdfPageSizes(PrintedFiles()[0])[0].width, 2970, 2);
}

TEST(Bills, ArePrintedFromPacketsInOneCall) {
  NewBillReport();
  // These functions take no report on which the dialog could be switched off, so the settings file
  // has to do it.
  files::ReplaceAtomically(Installation() / "CONFIG.CFG", "HIDEPRINTDIALOG=yes\nEND\n");
  const Bytes master = XmlPacket("单据编号", "B7");
  const Bytes detail = XmlPacket("品名", "螺栓");
  const char* const name = "销售单"_t.Gbk().c_str();

  EXPECT_EQ(EXPORTED(Run_PriveFrm)(0, Packet(master), Packet(detail), name, true), 1000);
  EXPECT_EQ(EXPORTED(RunPrint)(0, Packet(master), Packet(detail), name), 1000);
  EXPECT_EQ(EXPORTED(RunPrint)(0, Packet(master), Packet(detail), "Missing"), -1);
  // Two jobs from three calls: the one that names a missing style prints nothing.
  EXPECT_EQ(PrintedTexts(), JobTexts(2, {"销售单 B7\n螺栓\n"}));
}

TEST(Bills, PrintANullBooleanAsAnEmptyCellFromEitherPacket) {
  NewBillReport();
  files::ReplaceAtomically(Installation() / "CONFIG.CFG", "HIDEPRINTDIALOG=yes\nEND\n");
  const Bytes master = XmlPacket("单据编号", "B7");
  const Bytes details[] = {
      R"(<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="品名" fieldtype="boolean"/>)"
      R"(</FIELDS></METADATA><ROWDATA><ROW 品名="TRUE"/><ROW 品名="FALSE"/><ROW/></ROWDATA>)"
      R"(</DATAPACKET>)",
      MakePacket({{"品名", table::FieldType::kBoolean}}, {{"True"}, {"False"}, {}}),
  };
  for (const Bytes& detail : details) {
    EXPECT_EQ(EXPORTED(RunPrint)(0, Packet(master), Packet(detail), "销售单"_t.Gbk().c_str()),
              1000);
  }
  // The null row is the third, so it stands alone on the second page, which must show the title
  // and nothing else. A null taken for false would add a × there. Both kinds of packet have to
  // give the same job.
  EXPECT_EQ(PrintedTexts(), JobTexts(2, {"销售单 B7\n√\n×\n", "销售单 B7\n"}));
}

TEST(Bills, CarryTheConfiguredWatermarkWhicheverWayTheirMasterDataCame) {
  const auto report = NewBillReport();
  // Each road gets a watermark of its own, so one that kept the text of the round before would
  // print the wrong character. The first road must stay first: the last one only takes the master
  // data out of the report and hands it back.
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"甲", [&] { report->LoadData(WideText(BillJson("A1", 1)), 0, true); }},
      {"乙",
       [&] {
         report->LoadMasterFile();
         report->LoadDetailFile();
       }},
      {"丙",
       [&] {
         pqVariant master{};
         report->GetMasterData(master);
         report->SetMasterData(master);
       }},
  };
  JobTexts expected;
  for (const auto& [watermark, load] : roads) {
    const Text config = "WatermarkTitle="_t + Text::FromUtf8(watermark) + "\nEND\n"_t;
    // Written before the load, so that the setting is in place whether it is read while loading or
    // while printing.
    files::ReplaceAtomically(Installation() / "CONFIG.CFG", config.Gbk());
    load();
    report->Print();
    expected.push_back({"销售单 A1\n货1\n" + std::string(watermark) + "\n"});
  }
  EXPECT_EQ(PrintedTexts(), expected);
}

TEST(Bills, ReachTheChosenCupsQueueWithTheirPagesAndCopies) {
  // Declared before the report, and so destroyed after it: the print server outlives its client.
  PrivateCups cups;
  cups.AddQueue("Office");
  const auto report = NewBillReport();
  LoadBill(*report, "A1", 3);
  report->Print();
  EXPECT_EQ(report->GetResult(), 1000);
  // Three rows at two a page.
  EXPECT_EQ(report->GetPrintedPageCount(), 2);

  cups.AddQueue("Store");  // It has to be noticed.

  IpqContentIntf* content = nullptr;
  report->BeginContent(&content);
  IpqCellIntf* const cell = content->AppendLine()->AppendCell();
  cell->SetWidth(200);
  cell->SetText(ToShortString("自制页"_t));
  report->NextPage();
  // With Office and Store set up, this index selects Store; the test of the refused job below sees
  // that name in its message.
  SetupOf(*report)->SetPrinterIndex(3);
  SetupOf(*report)->SetCopies(3);
  SetupOf(*report)->SetCollate(false);
  report->PrintContent();

  const auto jobs = cups.PrintedJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].title, "销售单");
  EXPECT_EQ(jobs[0].copies, 1);
  EXPECT_THAT(jobs[0].options, testing::Contains("PageSize=A4"));
  EXPECT_THAT(PdfPageTexts(jobs[0].pdf), ElementsAre(kPage1, kPage2));
  EXPECT_EQ(jobs[1].copies, 3);
  // NextPage after the last line ends the page without leaving an empty one behind it.
  EXPECT_THAT(PdfPageTexts(jobs[1].pdf), ElementsAre("自制页\n"));
}

TEST(Failures, ShowAMissingSettingsFileInOneBox) {
  const auto report = NewBillReport();
  files::Remove(Installation() / "CONFIG.CFG");
  testing::internal::CaptureStderr();
  LoadBill(*report, "A1", 1);
  report->Print();
  const std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_EQ(report->GetResult(), 1000);
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"销售单 A1\n货1\n"}}));
  size_t boxes = 0;
  // Counts how often the words appear, so a box whose own text named the settings file twice would
  // count as two.
  for (size_t at = shown.find("配置文件"); at != std::string::npos;
       at = shown.find("配置文件", at + 1)) {
    ++boxes;
  }
  EXPECT_EQ(boxes, 1u) << shown;
}

TEST(Failures, IncludeAJobThatThePrinterRefuses) {
  PrivateCups cups;
  cups.AddQueue("Office");
  cups.AddQueue("Store");
  cups.Run("cupsreject Store");
  const auto report = NewBillReport();
  LoadBill(*report, "A1", 3);
  SetupOf(*report)->SetPrinterIndex(3);
  report->Print();

  EXPECT_EQ(report->GetResult(), -1);
  EXPECT_THAT(LastError(*report), HasSubstr("Store"));
  // Both counters stay at zero, because they count what was printed and not what was tried.
  EXPECT_EQ(report->GetPrintedPageCount(), 0);
  EXPECT_EQ(report->GetPrintTimes(), 0);
  EXPECT_THAT(cups.PrintedJobs(), IsEmpty());
}

TEST(Failures, GiveMinusOneTheirTextAndALogEntry) {
  const std::pair<std::function<void(IpqReport&)>, std::string> cases[] = {
      {[](IpqReport& report) {
         report.SetTemplateName({});
         report.Print();
       },
       "传入报表名不能为空"},
      {[](IpqReport& report) {
         report.SetTemplateName(ToShortString("单据12"_t));
         report.Execute();
       },
       "结尾包含两位或更多数字"},
      {[](IpqReport& report) {
         report.SetTemplateName(ToShortString("没有的单据"_t));
         report.Execute();
       },
       "没有的单据"},
      {[](IpqReport& report) { report.LoadData(WideText(u"{}"), 0, true); }, "没有指定报表名称"},
      {[](IpqReport& report) { report.Invoke("SetTemplateName", "{}"); }, "数据中没有“Value”"},
      {[](IpqReport& report) { report.Preview(); }, "没有可用的图形界面"},
      {[](IpqReport& report) {
         SetupOf(report)->SetPages("1,x");
         report.Print();
       },
       "x"},
      // As the print dialog refuses it, so that nothing printed is not taken for a print.
      {[](IpqReport& report) {
         SetupOf(report)->SetPages("9");
         report.Print();
       },
       "所选的页码中没有这张单据的页（共 2 页）"},
  };
  // Each case starts from a fresh report with a loaded bill of two pages, so an error left by the
  // case before cannot satisfy the checks, and the bill itself gives no cause to fail.
  for (const auto& [act, message] : cases) {
    SCOPED_TRACE(message);
    const auto report = NewBillReport();
    LoadBill(*report, "A1", 3);
    files::Remove(Installation() / "data/vorel.elf");
    act(*report);
    EXPECT_EQ(report->GetResult(), -1);
    EXPECT_THAT(LastError(*report), HasSubstr(message));
    EXPECT_THAT(LogText(), HasSubstr(message));
  }
  EXPECT_THAT(PrintedFiles(), IsEmpty());
}

// The advice and the cause that the user reads are those of what happened.
TEST(Failures, AreToldAsTheyAre) {
  unsetenv("PQ_PRINT_DIR");  // And the sandbox's print service does not run.
  const auto report = NewBillReport();
  LoadBill(*report, "A1", 1);
  // The export below goes through VorelInvoke, which is given no report, so the bill loaded into
  // the local one is not enough.
  EXPECT_EQ(EXPORTED(VorelLoadData)(BillJson("A1", 1).c_str(), 0), 0);
  const std::u16string folder = Text::FromUtf8(Installation().native()).ToUtf16();
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { report->Print(); }, "打印服务没有响应，请检查打印服务是否已启动，然后再打印"},
      {[&] {
         const std::u16string params = u"{\"ExportFullName\":\"" + folder + u"/none/a.xls\"}";
         EXPORTED(VorelInvoke)(u"ExportDataByName", params.c_str());
       },
       "时失败：文件或文件夹不存在"},
      {[&] {
         const std::u16string params = u"{\"ExportFullName\":\"" + folder + u"/data\"}";
         EXPORTED(VorelInvoke)(u"ExportDataByName", params.c_str());
       },
       "时失败：这是一个文件夹，不是文件"},
  };
  for (const auto& [act, message] : cases) {
    SCOPED_TRACE(message);
    testing::internal::CaptureStderr();
    act();
    const std::string box = testing::internal::GetCapturedStderr();
    EXPECT_THAT(box, HasSubstr(message));
    // Advice about Excel or about something not installed would send the user after the wrong
    // cause.
    EXPECT_THAT(box, testing::Not(testing::AnyOf(HasSubstr("Excel后"), HasSubstr("没有安装"))));
  }
}

// The user is told that the operation failed; only the log tells where the check is.
TEST(Failures, OfAnInternalCheckShowNoFileAndLine) {
  // The model comes from one report and is saved through another, which trips the internal check.
  const auto builder = NewReport();
  const auto other = NewReport();
  IpqTemplateIntf* model = nullptr;
  builder->NewTemplateModel(&model);
  testing::internal::CaptureStderr();
  other->SaveTemplateModel(model);
  const std::string box = testing::internal::GetCapturedStderr();
  EXPECT_THAT(box, HasSubstr("保存模板时出错！程序内部检查未通过，操作没有完成"));
  EXPECT_THAT(box + LastError(*other), testing::Not(HasSubstr(".cpp")));
  EXPECT_THAT(LogText(), HasSubstr("Assertion failure (pqEngine.cpp, line "));
}

// "?" in place of what GBK cannot express would name another file.
TEST(Failures, IncludeAFileNameThatGbkCannotExpress) {
  NewBillReport();
  EXPECT_EQ(EXPORTED(VorelLoadData)(BillJson("A1", 1).c_str(), 0), 0);
  const Path folder = Installation() / "exported";
  files::MakeFolder(folder);
  const struct {
    const char16_t* name;
    const char* other;
  } cases[] = {{u"月报\U0001F600.xls", "月报?.xls"},
               {u"na\u00efve.xls", "na?ve.xls"},
               // Written as escapes, the characters come through GBK to the JSON reader.
               {u"月报\\ud83d\\ude00-2.xls", "月报?-2.xls"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.other);
    // Puts a file under the very name that a replacement by "?" would produce. An export that went
    // ahead would overwrite it, and the text would no longer be "kept".
    files::ReplaceAtomically(folder / each.other, "kept");
    const std::u16string params = u"{\"ExportFullName\":\"" +
                                  Text::FromUtf8(folder.native()).ToUtf16() + u"/" + each.name +
                                  u"\"}";
    testing::internal::CaptureStderr();
    EXPORTED(VorelInvoke)(u"ExportDataByName", params.c_str());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("中有GBK无法表示的字符"));
    EXPECT_EQ(files::Read(folder / each.other), "kept");
  }
  // As many files as cases: no refused export left one under yet another name. The -2 in the third
  // name keeps it apart from the first.
  EXPECT_EQ(files::List(folder).size(), std::size(cases));
  const std::u16string params =
      u"{\"ExportFullName\":\"" + Text::FromUtf8(folder.native()).ToUtf16() + u"/月报.xls\"}";
  // A name that GBK can express works in the same folder, so the refusals above were due to the
  // names alone.
  EXPORTED(VorelInvoke)(u"ExportDataByName", params.c_str());
  EXPECT_TRUE(files::IsFile(folder / "月报.xls"));
}

TEST(Failures, ThatAreNotCaughtReachTheHostAsItsOwnErrorClass) {
  try {
    EXPORTED(Run_PriveFrm)(0, Packet("rubbish"), {}, "Bill", true);
    // Reached only if the call returns without throwing.
    FAIL();
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), testing::StartsWith("非法表头数据，无法执行打印！\r"));
  }
  EXPECT_EQ(FailureOf([] {
              EXPORTED(Run_DesignFrmGrd)
              (0, {}, {}, "");
            }),
            "Run_DesignFrmGrd 不再支持");
  // Null data is answered with a return value here, not with an exception.
  EXPECT_EQ(EXPORTED(VorelLoadData)(nullptr, 0), -1);
  EXPECT_EQ(std::u16string(EXPORTED(VorelInvoke)(nullptr, nullptr)), u"");
}

}  // namespace
}  // namespace pq::test
