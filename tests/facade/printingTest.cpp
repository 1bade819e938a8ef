/*
 * Prints, previews and exports through the report and compares the jobs, message boxes, counters
 * and result codes. In place of real windows the engine gets an EngineWindows object, whose
 * inPreview callback runs where the user would have the preview open, so the engine calls in it
 * act on an open preview. Tests that depend on queues set up a private CUPS with printers of their
 * own. Batches print on a worker thread, so WaitForBatch has to come before their results are
 * read. Unless a test loads other data, the bill has three rows, two to a page.
 */
#include <latch>

#include "facade/reportFixture.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/pdf.h"
#include "support/posLibrary.h"
#include "support/privateCups.h"
#include "support/styles.h"
#include "support/tables.h"

namespace pq::pqFacade {
namespace {

using pqEngine::TpqEngine;
using test::JobTexts;
using test::PrintedFiles;
using test::PrintedTexts;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Plays the user of the preview, who accepts the print dialog as it comes.
struct Windows final : pqEngine::EngineWindows {
  std::optional<pqOutput::JobOptions> AskPrintOptions(
      pqPrinters::TpqPrinter&, const pqOutput::PrintRequest& request) override {
    return request.proposed;
  }
  bool ShowPageExport(pqModel::TpqContent& content, int pageCount) override {
    // inExport may stay unset, but a test that opens a preview must set inPreview: calling an
    // empty std::function throws.
    if (inExport) inExport(content, pageCount);
    return true;
  }
  void ShowPreview(TpqEngine& engine, pqEngine::ShowStyles) override { inPreview(engine); }
  void ShowDesigner(TpqEngine&) override {}

  std::function<void(TpqEngine&)> inPreview;
  std::function<void(pqModel::TpqContent&, int pageCount)> inExport;
};

std::vector<test::CellTexts> AllPages(pqModel::TpqContent& content, int pageCount) {
  std::vector<test::CellTexts> pages;
  for (int page = 1; page <= pageCount; ++page) pages.push_back(test::PageTexts(content, page));
  return pages;
}

TEST_F(Report, PrintsTheCopiesOfTheSelectedStyleAndTellsItsIndex) {
  SaveStyle(1, [](auto& style) { style.Print.Copies = 2; });
  report_->SetStyleIndex(1);
  report_->Print();
  EXPECT_EQ(report_->GetResult(), 1001);
  // Two pages in two copies make 4 printed pages, and each copy counts as one print.
  EXPECT_EQ(report_->GetPrintedPageCount(), 4);
  EXPECT_EQ(report_->GetPrintTimes(), 2);

  Engine().TestAllTemplates();
  EXPECT_THAT(desktop_.Messages(), ElementsAre("测试所有报表加载成功"));
  // Loading the styles for the test must not change the remembered choice.
  EXPECT_EQ(Engine().GetTemplateStore().GetStyleIndex("销售单"_t), 1);
}

TEST_F(Report, PrintsOnceForEachSettingOfTheMasterData) {
  pqUtils::SetConfig("PrintOnlyOnce"_t, "yes"_t);
  report_->Print();
  report_->Print();
  // The refused print leaves the result at 1000, and just the page count of 0 tells it from a real
  // one.
  EXPECT_EQ(report_->GetResult(), 1000);
  EXPECT_EQ(report_->GetPrintedPageCount(), 0);
  pqUtils::SetConfig("PrintOnlyOnceMessage"_t, "请找经理"_t);
  report_->Print();
  EXPECT_THAT(desktop_.Messages(), ElementsAre("该报表已经打印过一次，不能再打印", "请找经理"));

  pqVariant master{};
  report_->GetMasterData(master);
  // Setting master data permits one more print, even when it is the same data.
  report_->SetMasterData(master);
  report_->Print();
  ASSERT_EQ(PrintedFiles().size(), 2u);
  EXPECT_EQ(PrintedTexts()[0], PrintedTexts()[1]);
}

TEST_F(Report, CountsPrintsAndExportsAgainstOneLimit) {
  Windows windows;
  Engine().SetWindows(&windows);
  // The print before the preview uses up 1 of 3, and the first print and export in here the other
  // two. The remaining three calls are refused, as is the ExportData after the preview, which
  // makes four messages.
  windows.inPreview = [](TpqEngine& engine) {
    engine.Content().RestorePage(2);
    engine.PrintFromPreview();
    engine.ExportFromPreview();
    engine.PrintFromPreview();
    engine.ExportFromPreview();
    engine.Print();
  };
  report_->SetPrintTimesLimit(3);
  report_->Print();
  report_->Preview();
  report_->ExportData();

  EXPECT_EQ(report_->GetPrintTimes(), 2);
  EXPECT_EQ(report_->GetExportTimes(), 1);
  EXPECT_EQ(desktop_.Messages(),
            std::vector<std::string>(4, "打印和导出次数已达到上限（3 次），不能再打印或导出"));
  ASSERT_EQ(PrintedFiles().size(), 2u);
  // PrintFromPreview prints the page restored last, here page 2 alone.
  EXPECT_THAT(PrintedTexts()[1], ElementsAre("销售单 A1\n货3\n"));

  // A limit of 0 means no limit.
  report_->SetPrintTimesLimit(0);
  report_->Print();
  EXPECT_EQ(PrintedFiles().size(), 3u);
}

TEST_F(Report, PrintsTheCorrectionsOfThePreview) {
  Windows windows;
  Engine().SetWindows(&windows);
  windows.inPreview = [](TpqEngine& engine) {
    // The change is made to the restored page and reaches the stored pages through StorePage.
    // Print then uses those pages and does not generate them anew, which would bring 货3 back.
    engine.Content().RestorePage(2);
    engine.Content().GetCellAt(1, 0).SetText("赠品"_t);
    engine.Content().StorePage(2, pqModel::StoreAs::kReplacement);
    engine.Print();
  };
  report_->Preview();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"销售单 A1\n货1\n货2\n", "销售单 A1\n赠品\n"}}));
}

// A print without the dialog keeps no pages: the export and the preview generate them again.
TEST_F(Report, ExportsAndShowsThePagesOfAPrintThatKeptNone) {
  const std::vector<test::CellTexts> printed = {{{"销售单", "A1"}, {"货1"}, {"货2"}},
                                                {{"销售单", "A1"}, {"货3"}}};
  Windows windows;
  Engine().SetWindows(&windows);
  std::vector<std::vector<test::CellTexts>> seen;
  windows.inExport = [&](pqModel::TpqContent& content, int pageCount) {
    seen.push_back(AllPages(content, pageCount));
  };
  windows.inPreview = [&](TpqEngine& engine) {
    seen.push_back(AllPages(engine.Content(), engine.TotalPages()));
  };
  // A print goes before each of the three ways to the pages, so that none of them can live on
  // pages generated for the one before.
  report_->Print();
  Engine().ExportFromPreview();
  report_->Print();
  report_->PreviewContent();
  report_->Print();
  report_->Preview();
  EXPECT_THAT(seen, ElementsAre(printed, printed, printed));
  EXPECT_EQ(PrintedTexts(), JobTexts(3, {"销售单 A1\n货1\n货2\n", "销售单 A1\n货3\n"}));
}

TEST_F(Report, PrintsTheHostsOwnPagesFromThePreviewWithoutATemplate) {
  // A new report, with neither data nor a style. Its page is built cell by cell through the
  // content interface.
  const auto report = MakeRef<TpqFacade>();
  Windows windows;
  report->Engine().SetWindows(&windows);
  windows.inPreview = [](TpqEngine& engine) {
    engine.Print();
    engine.Print();
  };
  IpqContentIntf* content = nullptr;
  report->BeginContent(&content);
  IpqCellIntf* const cell = content->AppendLine()->AppendCell();
  cell->SetWidth(200);
  cell->SetText(ToShortString("自制页"_t));
  report->NextPage();
  // The preview prints twice, and the limit lets the first through, so one job is expected.
  report->SetPrintTimesLimit(1);
  report->PreviewContent();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"自制页\n"}}));
}

TEST_F(Report, LetsTheHostChangeTheStyleForOneGeneration) {
  // The callback receives the pointer registered with it, here the title, which must therefore
  // outlive the generation.
  const auto retitle = [](void* title, IpqReport* report) {
    IpqTemplateIntf* style = nullptr;
    report->GetTemplate(&style);
    style->GetHeaderLine(0)->GetCell(0)->SetText(*static_cast<ShortString*>(title));
  };
  ShortString title = ToShortString("退货单"_t);
  report_->SetExpandCallback({retitle, &title});
  test::LoadBill(*report_, "A1", 1);
  report_->Print();
  // The second bill shows the old title again: the callback changed the style for that generation
  // and not the stored one.
  report_->SetExpandCallback({});
  test::LoadBill(*report_, "A2", 1);
  report_->Print();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"退货单 A1\n货1\n"}, {"销售单 A2\n货1\n"}}));
}

TEST_F(Report, KeepsToTheStylesPrinterAfterAnotherReportHasRenewedIt) {
  test::PrivateCups cups;
  cups.AddQueue("Office");
  cups.AddQueue("Store");
  // Office now turns jobs away, so both jobs counted at the end must have gone to Store.
  cups.Run("cupsreject Office");
  SaveStyle(0, [](auto& style) {
    style.Page.PrinterName = "Store"_t;
    style.Page.UsePrinterName = true;
  });
  // Creating this report renews the shared printer, and the reference is dropped at once. The
  // print and the batch after it must still find the style's printer.
  MakeRef<TpqFacade>();
  report_->Print();
  ASSERT_TRUE(report_->BeginBatchPrint());
  test::LoadBill(*report_, "A2", 1);
  report_->EndBatchPrint();
  test::WaitForBatch(*report_);
  EXPECT_EQ(cups.PrintedJobs().size(), 2u);
}

// The user of an open preview, who picks a printer in the first print dialog and accepts the rest.
struct PrinterChoosingWindows final : pqEngine::EngineWindows {
  std::optional<pqOutput::JobOptions> AskPrintOptions(
      pqPrinters::TpqPrinter& printer, const pqOutput::PrintRequest& request) override {
    offered.push_back(printer.List().Names());
    // The size is 1 during the first dialog alone. Later dialogs accept whatever printer is
    // selected by then.
    if (offered.size() == 1) printer.SelectPrinter(printer.List().IndexOf(choice));
    return request.proposed;
  }
  bool ShowPageExport(pqModel::TpqContent&, int) override { return true; }
  void ShowPreview(TpqEngine& engine, pqEngine::ShowStyles) override { inPreview(engine); }
  void ShowDesigner(TpqEngine&) override {}

  Text choice;
  std::vector<TextList> offered;
  std::function<void(TpqEngine&)> inPreview;
};

TEST_F(Report, APreviewPrintsAgainOnTheChosenPrinterAndOffersNewPrinters) {
  test::PrivateCups cups;
  cups.AddQueue("Office");
  cups.AddQueue("Store");
  SaveStyle(0, [](auto& style) {
    style.Page.PrinterName = "Office"_t;
    style.Page.UsePrinterName = true;
  });
  PrinterChoosingWindows windows;
  windows.choice = "Store"_t;
  Engine().SetWindows(&windows);
  report_->SetShowPrintDialog(true);
  // The style names Office, but the user picks Store in the first dialog. The second print must
  // stay on Store, while its dialog already lists the queue added in between.
  windows.inPreview = [&](TpqEngine& engine) {
    engine.Print();
    cups.AddQueue("Back");
    engine.Print();
  };
  report_->Preview();

  const auto jobs = cups.PrintedJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].queue, "Store");
  EXPECT_EQ(jobs[1].queue, "Store");
  ASSERT_EQ(windows.offered.size(), 2u);
  EXPECT_THAT(windows.offered[0], Not(Contains("Back"_t)));
  EXPECT_THAT(windows.offered[1], Contains("Back"_t));
}

TEST_F(Report, BeginsEachCollatedCopyOnASheetOfItsOwn) {
  test::PrivateCups cups;
  cups.AddQueue("Duplex");
  cups.AddQueue("Simplex");
  // Makes two-sided printing the default of this queue, with nothing set in the job itself.
  cups.Run("lpadmin -p Duplex -o sides-default=two-sided-long-edge");
  test::LoadBill(*report_, "A1", 5);
  SaveStyle(0, [](auto& style) { style.Print.Copies = 2; });
  // Five rows at two to a page give three pages. On two-sided paper a copy then ends on the front
  // of its second sheet, so an empty fourth page has to follow before the next copy: 3 + 1 + 3 = 7
  // pages. The one-sided queue needs 6.
  const std::string page1 = "销售单 A1\n货1\n货2\n";
  const std::string page2 = "销售单 A1\n货3\n货4\n";
  const std::string page3 = "销售单 A1\n货5\n";
  const struct {
    int printer;
    std::vector<std::string> pages;
  } cases[] = {
      {pqPrinters::kDefaultPrinterIndex, {page1, page2, page3, "", page1, page2, page3}},
      {3, {page1, page2, page3, page1, page2, page3}},
  };
  for (const auto& [printer, pages] : cases) {
    test::SetupOf(*report_)->SetPrinterIndex(printer);
    report_->Print();
  }

  const auto jobs = cups.PrintedJobs();
  ASSERT_EQ(jobs.size(), std::size(cases));
  for (size_t i = 0; i < jobs.size(); ++i) {
    // The copies are laid out as pages within the job. A higher count here would multiply them
    // again.
    EXPECT_EQ(jobs[i].copies, 1);
    EXPECT_THAT(test::PdfPageTexts(jobs[i].pdf), testing::ElementsAreArray(cases[i].pages));
  }
}

TEST_F(Report, RefusesAPausedQueueWithOrWithoutTheDialog) {
  test::PrivateCups cups;
  cups.AddQueue("Office");
  cups.AddQueue("Store");
  // A disabled queue still accepts jobs and holds them, so without a check by the report they
  // would wait there unnoticed.
  cups.Run("cupsdisable Store");
  PrinterChoosingWindows windows;
  windows.choice = "Store"_t;
  Engine().SetWindows(&windows);
  // Three ways to arrive at Store: picked in the dialog, named by the style, and set by index in
  // the report's setup. They run in this order and build on each other, as the second switches off
  // the dialog for the third.
  const std::function<void()> roads[] = {
      [&] {
        report_->SetShowPrintDialog(true);
        report_->Print();
      },
      [&] {
        report_->SetShowPrintDialog(false);
        SaveStyle(0, [](auto& style) {
          style.Page.PrinterName = "Store"_t;
          style.Page.UsePrinterName = true;
        });
        report_->Print();
      },
      [&] {
        SaveStyle(0, [](auto& style) {
          // This name must be ignored, because UsePrinterName is off.
          style.Page.PrinterName = "Gone"_t;
          style.Page.UsePrinterName = false;
        });
        // Takes the shared printer off Store, where the earlier ways left it, so that the index
        // set next is what leads there.
        pqPrinters::Printer()->SelectPrinter(pqPrinters::kDefaultPrinterIndex);
        test::SetupOf(*report_)->SetPrinterIndex(3);
        report_->Print();
      },
  };
  for (const auto& print : roads) print();

  EXPECT_EQ(windows.offered.size(), 1u);
  EXPECT_THAT(cups.PrintedJobs(), IsEmpty());
  const char* const paused = "打印机“Store”已暂停，请恢复后再打印";
  EXPECT_THAT(desktop_.Messages(), ElementsAre(paused, paused, paused));
}

// Rows that take their height from the page measure such a line by building it.
TEST_F(Report, PrintsRowsByTheHeightOfThePageWhereAnEmptyCellIsMergedWithTheOneBelow) {
  // The column is the one that gets merged. The row line has its empty cell in that column and the
  // field in the other.
  for (const int column : {0, 1}) {
    SCOPED_TRACE(column);
    SaveStyle(0, [&](pqModel::TpqTemplate& style) {
      style.ClearLines();
      test::AddLines(style, {{"@单据编号", ""},
                             {column == 0 ? "" : "#品名", column == 0 ? "#品名" : ""},
                             {"合计", "x"}});
      style.MergeCellRange(1, column, 2, column);
      style.Print.AutoCalLineCount = true;
    });
    report_->PrintWithoutDialog();
    EXPECT_EQ(report_->GetResult(), 1000);
    EXPECT_THAT(desktop_.Messages(), testing::IsEmpty());
  }
  EXPECT_EQ(test::PrintedFiles().size(), 2u);
}

// The printer holds the user-defined size of the style, A4, when the first sheet, 0.3 mm longer,
// begins the job.
TEST_F(Report, PrintsEachContinuousSheetOnItsOwnLengthWhileGeneratingAndFromTheStore) {
  report_->SetDetailData(
      test::Packet(test::MakePacket({"组", "品名"}, {{"1", "货1"}, {"1", "货2"}, {"2", "货3"}})));
  SaveStyle(1, [](pqModel::TpqTemplate& style) {
    // Each group becomes a single continuous sheet, and the two groups in the data make two
    // sheets.
    style.Print.OnePage = true;
    style.Print.FenDan = 1;
    style.Print.FenDanField = "组"_t;
    style.Print.FenDanMode = 1;
    // The large top margin brings the first sheet close to the length of A4, and the two extra
    // pixels below take it just past.
    style.SetTopMargin(264);
    style.GetLine(0).SetHeight(style.GetLine(0).GetHeight() + 2);
  });
  report_->SetStyleIndex(1);  // Loaded as stored, which sets the printer to the style's paper.
  report_->Print();
  ASSERT_EQ(report_->GetResult(), 1001) << test::LastError(*report_);

  const auto sheets = [] {
    std::vector<Size> sizes;
    for (const Path& job : PrintedFiles()) {
      for (const Size size : test::PdfPageSizes(job)) sizes.push_back(size);
      // Removes what was read, so the next call sees just the sheets of the next print.
      files::Current().Remove(job);
    }
    return sizes;
  };
  const std::vector<Size> whileGenerated = sheets();
  ASSERT_EQ(whileGenerated.size(), 2u);
  Engine().PrintPages();  // Which generates the pages again.
  EXPECT_EQ(sheets(), whileGenerated);
  Engine().Content().RestorePage(1);
  const int firstSheet = Engine().Content().Page.PaperHeight;
  // Guards the premise of the test. Lengths are in tenths of a millimetre: 2973 against 2970 for
  // A4. The tolerance of 2 below is smaller than that difference of 3, so a sheet cut to A4 would
  // fail.
  ASSERT_EQ(firstSheet, 2973) << "the first sheet is no longer just longer than A4";
  EXPECT_NEAR(whileGenerated[0].height, firstSheet, 2);
}

TEST_F(Report, SaysOnceThatThereIsNoPrinter) {
  // No queue is added, so there is no printer to be found.
  const test::PrivateCups cups;
  report_->Print();
  EXPECT_EQ(report_->GetResult(), 1000);
  EXPECT_EQ(Engine().TotalPages(), 0);

  ASSERT_TRUE(report_->BeginBatchPrint());
  for (int i = 0; i < 3; ++i) test::LoadBill(*report_, "A2", 1);
  report_->EndBatchPrint();
  test::WaitForBatch(*report_);
  // One message for the single print and one for the whole batch, not one for each of its three
  // bills.
  EXPECT_THAT(desktop_.Messages(), testing::Contains("没有安装打印机，请添加后再打印").Times(2));
}

TEST_F(Report, HandsAPosStyleToThePosLibrary) {
  SaveStyle(1, [](auto& style) { style.Print.UsePOS = true; });
  report_->SetStyleIndex(1);
  report_->Print();
  EXPECT_EQ(PrintedFiles().size(), 1u) << "without the library it is an ordinary style";

  test::InstallPosLibrary();
  report_->Print();
  EXPECT_EQ(report_->GetResult(), 1001) << "POS printing is switched off";
  // With POS printing off the library gets this one call. The result is still that of style 1, and
  // nothing goes to the ordinary printer.
  EXPECT_THAT(test::PosCalls(), ElementsAre("SetIsPrintLimit 0"));

  test::TurnPosPrintingOn();
  report_->SetPrintTimesLimit(5);
  report_->Print();
  // One print has been counted so far, so 4 of the 5 remain for the library. The attempt with POS
  // printing off did not count.
  EXPECT_THAT(test::PosCalls(), testing::IsSupersetOf({"SetPrintBillLimitTimes 4",
                                                       "PosTillo 0 销售单02.dat 3 print"}));
  EXPECT_EQ(report_->GetPrintTimes(), 2);
  report_->Preview();
  EXPECT_EQ(test::PosCalls().back(), "PosTillo 0 销售单02.dat 3 design");

  test::FailPosStep(2);
  report_->Print();
  EXPECT_EQ(report_->GetResult(), -1);
  // A failing library must not lead to an ordinary print: the one file is still that from the
  // start of the test.
  EXPECT_EQ(PrintedFiles().size(), 1u);
}

// Holds the batch worker in its error box.
struct SlowDesktop : test::ScriptedDesktop {
  desktop::Answer Ask(const desktop::MessageBox& box) override {
    // Boxes on the host thread pass straight through. The worker waits until the test counts the
    // latch down, which must happen before WaitForBatch or neither would ever finish.
    if (!desktop::IsHostThread()) goOn.wait();
    return ScriptedDesktop::Ask(box);
  }

  std::latch goOn{1};
};

TEST_F(Report, RefusesWhatWouldDisturbARunningBatch) {
  SlowDesktop slow;
  const std::string wait = "上次批量打印未完成，请先等待";
  const auto other = MakeRef<TpqFacade>();
  ASSERT_TRUE(other->BeginBatchPrint());
  EXPECT_FALSE(report_->BeginBatchPrint());
  test::LoadBill(*other, "A2", 1);
  // The damaged document makes the worker show an error box and stop in it, which keeps the batch
  // running for the checks below.
  other->LoadData(test::WideText(u"damaged"), 0, false);
  // Either report can end the batch, whichever began it.
  report_->EndBatchPrint();
  EXPECT_FALSE(other->Engine().IsBatchMode());

  // The batch takes no more documents after its end, so this bill must be missing from the printed
  // texts.
  test::LoadBill(*other, "late", 1);
  EXPECT_EQ(other->GetResult(), -1);
  EXPECT_EQ(test::FailureOf([&] { other->EndBatchPrint(); }), wait);
  report_->Print();
  EXPECT_EQ(test::LastError(*report_), wait);

  slow.goOn.count_down();
  test::WaitForBatch(*report_);
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"销售单 A2\n货1\n"}}));
}

}  // namespace
}  // namespace pq::pqFacade
