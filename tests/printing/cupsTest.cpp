/*
 * Runs the printing code against a private CUPS server and checks what arrives there: names,
 * papers, bins, options, states and messages. The fixture creates the queue Office before a test
 * body starts. Tests then change queues by shell command or AddQueue, print through the shared
 * printer and read the result back with PrintedJobs. Messages to the user are collected by the
 * scripted desktop and compared at the end. The WithoutCups tests leave the fixture out and cover
 * a print service that is absent or silent.
 */
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <csignal>

#include "platform/files/descriptor.h"
#include "printing/jobs.h"
#include "printing/pqMessageServer.h"
#include "printing/statusText.h"
#include "support/failure.h"
#include "support/pdf.h"
#include "support/privateCups.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"

namespace pq::pqPrinters {
namespace {

using namespace testing;
using spooler::PrinterStatus;

class Cups : public Test {
 protected:
  Cups() { cups.AddQueue("Office"); }

  test::PrivateCups cups;
  test::ScriptedDesktop desktop;
};

TEST_F(Cups, AQueueIsDescribedInOurTerms) {
  cups.AddQueue("发票机");
  EXPECT_THAT(PrinterList()->Names(),
              UnorderedElementsAre("默认打印机"_t, "虚拟打印机"_t, "Office"_t, "发票机"_t));
  // The list holds two entries of its own before the queues. The default printer keeps its general
  // name, while DeviceName tells which queue it leads to.
  const auto printer = Printer();
  EXPECT_EQ(printer->PrinterName(), "默认打印机"_t);
  EXPECT_EQ(printer->DeviceName(), "Office"_t);
  EXPECT_EQ(printer->PaperID(), kA4PaperId);
  EXPECT_FALSE(printer->IsColor());

  ASSERT_TRUE(printer->SelectPrinter(printer->List().IndexOf("发票机"_t)));
  const TpqPrinterInfo& info = printer->PrinterInfo();
  // The queue's three fixed papers take indexes 0 to 2, so the custom ones begin at 3. Sizes are
  // tenths of a millimetre: 2100 by 2970 is 210 by 297 mm.
  EXPECT_EQ(info.FirstCustomIndex(), 3);
  EXPECT_THAT(info.Papers(),
              IsSupersetOf({FieldsAre(9, "A4"_t, 2100, 2970), FieldsAre(11, "A5"_t, 1480, 2100),
                            FieldsAre(1, "Letter"_t, 2159, 2794)}));
  EXPECT_THAT(info.BinNames(), ElementsAre("缺省"_t, "上层纸盒"_t, "手动进纸"_t));
  EXPECT_THAT(printer->State(), Optional(FieldsAre(PrinterStatus::kReady, 0, "Test Keeper"_t,
                                                   "财务室"_t, "发票专用"_t)));

  printer->SetPageSetting({9, 2100, 2970});
  // At 300 dpi a width of 2100 gives 210 / 25.4 * 300 = 2480 pixels and a height of 2970 gives
  // 3508. The offsets are pixels too, so 75 is a quarter of an inch, and the last point of the
  // metrics repeats the left and top offsets.
  EXPECT_EQ(printer->GetDPI(), (Point{300, 300}));
  EXPECT_EQ(printer->GetOffsets(), (Rect{75, 50, 50, 150}));
  EXPECT_THAT(printer->GetPageMetrics(),
              FieldsAre(Size{2480, 3508}, Size{2100, 2970}, Point{75, 50}));
  // Landscape moves the unprintable edges round by one side: bottom 150 becomes left, left 75
  // becomes top, and the two 50s follow.
  printer->SetPageSetting({kUserPaperId, 1000, 800, 0, true});
  EXPECT_EQ(printer->GetOffsets(), (Rect{150, 75, 50, 50}));
}

// Prints one line per case and compares title, copies, options, page size and line position with
// what was asked. The jobs are read after the last print, so their order must match the cases.
TEST_F(Cups, EachPaperArrivesAtItsSizeWithCopiesAndBin) {
  // The queue's default differs from the papers below, so a job that failed to name its own paper
  // would not pass by luck.
  cups.Run("lpadmin -p Office -o media-default=Letter");
  // Width and height are given as the reader sees the page, so landscape cases have them swapped.
  // The ticket names the upright sheet: 1200 by 800 landscape becomes Custom.80x120mm, and 2970 by
  // 2100 landscape is recognised as A4 although its id is a custom one.
  const struct {
    PaperSetting paper;
    int copies;
    std::vector<std::string> options;
  } cases[] = {
      {{9, 2100, 2970, 1}, 1, {"PageSize=A4", "InputSlot=Upper", "orientation-requested=3"}},
      {{11, 2100, 1480, 4, true},
       3,
       {"PageSize=A5", "InputSlot=Manual", "orientation-requested=4"}},
      {{806, 2400, 933}, 2, {"PageSize=Custom.240x93.3mm", "InputSlot=Manual", "nopdfAutoRotate"}},
      {{256, 1200, 800, kDefaultBinId, true},
       1,
       {"PageSize=Custom.80x120mm", "print-scaling=none"}},
      {{256, 2970, 2100, 0, true}, 1, {"PageSize=A4"}},
  };
  const auto printer = Printer();
  // The carriage return must not reach the queue as it is; it arrives as a space.
  printer->SetTitle("销售单\r"_t);
  for (const auto& wanted : cases) {
    printer->SetPageSetting(wanted.paper);
    printer->SetCopies(wanted.copies);
    test::PrintLine(*printer);
  }

  const auto jobs = cups.PrintedJobs();
  ASSERT_EQ(jobs.size(), std::size(cases));
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(jobs[i].title, "销售单 ");
    EXPECT_EQ(jobs[i].copies, cases[i].copies);
    EXPECT_THAT(jobs[i].options, IsSupersetOf(cases[i].options));
    const Size size = test::PdfPageSizes(jobs[i].pdf).at(0);
    EXPECT_NEAR(size.width, cases[i].paper.width, 2);
    EXPECT_NEAR(size.height, cases[i].paper.height, 2);
    // Rendering at this resolution makes one pixel a tenth of a millimetre, so the middle of the
    // line should lie at 1000, the 100 mm at which PrintLine draws it, also on landscape pages.
    const Rect line = test::RenderPdfPage(jobs[i].pdf, 1, kTenthMMPerInch).InkBounds();
    EXPECT_NEAR((line.left + line.right) / 2.0, 1000, 3);
  }
}

TEST_F(Cups, AcceptedPropertiesGoWithTheJobs) {
  // Builds a dialog callback that picks a value for "sides" and then accepts or cancels. It edits
  // the list it is handed, so a cancelled dialog has changed that list as well.
  const auto choose = [](std::string sides, bool accept) {
    return [=](const Text&, std::vector<spooler::Option>& options) {
      const auto option = std::ranges::find(options, "sides", &spooler::Option::keyword);
      EXPECT_EQ(option->choices.size(), 3u);
      option->chosen = sides;
      return accept;
    };
  };
  const auto printer = Printer();
  EXPECT_TRUE(printer->PropertiesDialog(choose("two-sided-long-edge", true)));
  // The cancelled choice must be dropped: the first job still carries DuplexNoTumble from the
  // accepted one.
  EXPECT_FALSE(printer->PropertiesDialog(choose("two-sided-short-edge", false)));
  printer->SetPageSetting({9, 2100, 2970});
  test::PrintLine(*printer);
  // Setting the same paper with force discards the accepted properties, so the second job is
  // single-sided. The unforced call before it kept them.
  printer->SetPageSetting({9, 2100, 2970}, Force::kYes);
  test::PrintLine(*printer);

  const auto jobs = cups.PrintedJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_THAT(jobs[0].options,
              IsSupersetOf({"Duplex=DuplexNoTumble", "printer-resolution=300x300dpi"}));
  EXPECT_THAT(jobs[1].options, Contains("Duplex=None"));
}

// Takes one printer through a paused, a rejecting, a removed and an unreachable queue. CheckReady
// returns true when printing must not go ahead, and with kYes it also shows the reason.
TEST_F(Cups, AQueueThatCannotPrintIsRefusedWithItsMessage) {
  const char* const notReady = "当前打印机没有准备好，如果是网络打印机请检查是否有访问权限！";
  const char* const paused = "打印机“Office”已暂停，请恢复后再打印";
  const char* const unreachable = "打印机“Office”无法连接，请检查后再打印";
  const auto printer = Printer();
  EXPECT_FALSE(printer->CheckReady(ShowMessage::kYes));

  cups.Run("cupsdisable Office");
  // A disabled queue still accepts jobs and holds them, so this print succeeds and is the one
  // waiting document in the status text.
  test::PrintLine(*printer);
  EXPECT_EQ(StatusText(printer->State().value()), "暂停:有1篇文档正在等待打印"_t);
  EXPECT_TRUE(printer->CheckReady(ShowMessage::kNo));
  EXPECT_TRUE(printer->CheckReady(ShowMessage::kYes));

  // Enabling releases the held job, while rejecting makes the queue refuse new ones. That is why
  // one printed job is found below although two were sent.
  cups.Run("cupsenable Office && cupsreject Office");
  EXPECT_TRUE(printer->CheckReady(ShowMessage::kYes));
  EXPECT_THAT(test::FailureOf([&] { test::PrintLine(*printer); }),
              StartsWith("无法把打印任务发送到打印机“Office”："));
  // A refused job must be closed as well, or the printer would count as busy from then on.
  EXPECT_FALSE(printer->Printing());
  EXPECT_EQ(cups.PrintedJobs().size(), 1u);

  cups.Run("lpadmin -x Office");
  EXPECT_TRUE(printer->CheckReady(ShowMessage::kYes));
  cups.Stop();
  EXPECT_TRUE(printer->CheckReady(ShowMessage::kYes));
  EXPECT_THROW(test::PrintLine(*printer), spooler::ESpoolerError);
  // Four messages for the four refusals with kYes; the call with kNo added none.
  EXPECT_THAT(desktop.Messages(), ElementsAre(paused, notReady, unreachable, unreachable));
}

TEST_F(Cups, APaperJamIsShownButDoesNotStopPrinting) {
  // Of the two reasons the jam decides the status. CheckReady still returns false, which lets the
  // job go to the queue.
  cups.Run("lpadmin -p Office -o printer-state-reasons=toner-low-warning,media-jam-error");
  EXPECT_EQ(Printer()->State().value().status, PrinterStatus::kPaperJam);
  EXPECT_FALSE(Printer()->CheckReady(ShowMessage::kNo));
}

TEST_F(Cups, AChangedSetOfQueuesIsReported) {
  TextList sections;
  pqMessageServer::TpqMessageServer server;
  // Freeing the printers makes the next PrinterList call read the queues again. Without it the new
  // queue would not be found below.
  server.OnSettingChange = [&](const Text& section) {
    sections.push_back(section);
    FreePrinters();
  };
  EXPECT_EQ(PrinterList()->Count(), 3);
  cups.AddQueue("Store");
  // An inactive server reports nothing, even though a queue has just been added.
  server.Poll();
  EXPECT_THAT(sections, IsEmpty());

  server.SetActive(true);
  server.Poll();
  // Names are compared without regard to case. Index 3 follows the two entries of the list's own
  // and Office.
  EXPECT_EQ(PrinterList()->IndexOf("STORE"_t), 3);
  // The change was reported once and the list has been read again since, so a further poll adds
  // nothing.
  server.Poll();
  EXPECT_THAT(sections, ElementsAre("devices"_t));
}

TEST_F(Cups, TheFolderPrinterJoinsTheQueuesAsTheDefault) {
  // This queue has the same name as the folder printer; the name must appear once, and in front.
  cups.AddQueue("PDF");
  setenv("PQ_PRINT_DIR", test::PrintFolder().c_str(), 1);
  EXPECT_THAT(spooler::Current().List(), FieldsAre(ElementsAre("PDF", "Office"), "PDF", true));
}

TEST_F(Cups, APrintToTheFolderPrinterAsksForNoQueuesThatTheListStillShows) {
  setenv("PQ_PRINT_DIR", test::PrintFolder().c_str(), 1);
  const auto printer = Printer();
  // The queues change after the printer was obtained. Had they been read by then or while
  // printing, the names below would show Office and lack Store.
  cups.Run("lpadmin -x Office");
  test::PrintLine(*printer);
  EXPECT_EQ(printer->DeviceName(), "PDF"_t);
  cups.AddQueue("Store");
  EXPECT_THAT(printer->List().Names(),
              ElementsAre("默认打印机"_t, "虚拟打印机"_t, "PDF"_t, "Store"_t));
}

TEST(WithoutCups, ThePrintServiceDoesNotAnswerAndTheHostsSignalsStay) {
  unsetenv("PQ_PRINT_DIR");
  std::signal(SIGPIPE, SIG_DFL);
  const test::ScriptedDesktop desktop;
  EXPECT_TRUE(Printer()->CheckReady(ShowMessage::kYes));
  EXPECT_THAT(desktop.Messages(),
              ElementsAre("打印服务没有响应，请检查打印服务是否已启动，然后再打印"));
  // std::signal returns the handler that was in force, so this shows that asking the print service
  // left the host's setting as it was.
  EXPECT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL);
}

TEST(WithoutCups, AServerThatNeverAnswersIsGivenUp) {
  // The socket listens but nobody accepts. A client can connect through the backlog and then waits
  // for a reply that does not come, so List has to give up by itself and return just the folder
  // printer.
  const files::Descriptor listener(socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address{.sun_family = AF_UNIX};
  // Copies at most one byte less than the array holds; the rest was zeroed on initialisation, so
  // the path stays terminated.
  std::string(getenv("CUPS_SERVER")).copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener.Number(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener.Number(), 8), 0);
  EXPECT_THAT(spooler::Current().List().names, ElementsAre("PDF"));
  EXPECT_FALSE(spooler::Current().List().serviceAnswered);
}

}  // namespace
}  // namespace pq::pqPrinters
