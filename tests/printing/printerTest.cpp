/*
 * Checks the printer list, the shared printer, the folder printer and printer scopes without a
 * print service. Tests either put ImaginedPrinters in charge and inspect the tickets it keeps, or
 * print PDF files into the print folder and read them back. The list and the printer are kept
 * between calls, so a test that changes what printers report calls FreePrinters before it asks
 * again.
 */
#include <gmock/gmock.h>

#include <climits>
#include <thread>

#include "platform/files/files.h"
#include "printing/jobs.h"
#include "support/failure.h"
#include "support/pdf.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"

namespace pq::pqPrinters {
namespace {

using namespace testing;

// Printers that report what a test says and keep their tickets. One without capabilities is gone.
class ImaginedPrinters : public spooler::Spooler {
 public:
  spooler::Printers List() override {
    // The count lets a test prove that an operation did not ask for the full list.
    ++lists;
    return printers;
  }
  std::optional<std::string> SettledDefault() override { return settledDefault; }
  spooler::Capabilities CapabilitiesOf(const std::string& printer) override {
    if (!capabilities.contains(printer)) throw spooler::EUnreachable("不在"_t);
    return capabilities.at(printer);
  }
  spooler::PrinterState StateOf(const std::string&) override { return {}; }
  void Submit(const std::string&, const spooler::Ticket& ticket, const Path& pdf) override {
    tickets.push_back(ticket);
    // The copy outlives the job's own file, so a test can render the page after EndDoc.
    files::Copy(pdf, lastPdf);
  }

  spooler::Printers printers{{"A", "B"}, "A"};
  // B is listed but has no capabilities, so asking for them fails until a test adds some.
  std::map<std::string, spooler::Capabilities> capabilities{{"A", {.papers = {{9}, {11}}}}};
  std::optional<std::string> settledDefault;
  int lists = 0;
  std::vector<spooler::Ticket> tickets;
  const Path lastPdf = test::Sandbox() / "last.pdf";

 private:
  // Declared last: the other members exist before this object can be called as the spooler, and
  // they are destroyed after it has stepped down.
  const spooler::ScopedSpooler inCharge_{*this};
};

std::vector<int> PaperIds(const TpqPrinterInfo& info) {
  std::vector<int> ids;
  for (const TPaperInfo& paper : info.Papers()) ids.push_back(paper.Id);
  return ids;
}

std::vector<Path> Printed() {
  std::vector<Path> printed;
  for (const Path& name : files::List(test::PrintFolder())) {
    printed.push_back(test::PrintFolder() / name);
  }
  return printed;
}

TEST(PrinterList, WithoutPrintersTheVirtualOneMeasuresButCannotPrint) {
  // Taken while the folder printer is still there, to compare with the virtual one once the
  // variable is gone. Freeing the printers makes the next call look at the environment again.
  const std::vector<int> folderPapers = PaperIds(PrinterList()->Items(0));
  FreePrinters();
  unsetenv("PQ_PRINT_DIR");
  const auto printer = Printer();
  EXPECT_TRUE(printer->List().NoPrinterInstalled());
  EXPECT_EQ(printer->PrinterInfo().PaperCount(), 74);
  EXPECT_EQ(PaperIds(printer->PrinterInfo()), folderPapers);
  EXPECT_EQ(printer->GetPageMetrics().paper, (Size{2100, 2970}));
  EXPECT_EQ(printer->GetDPI(), (Point{96, 96}));
  EXPECT_THROW(printer->BeginDoc(), spooler::ESpoolerError);
  // A custom paper without a size needs a printer to supply one, so measuring it fails here.
  printer->SetPageSetting({kUserPaperId, 0, 0});
  EXPECT_EQ(test::FailureOf([&] { printer->GetPageMetrics(); }),
            "使用自定义纸张时必须安装打印机后才能预览或打印");
}

TEST(PrinterList, BringsEveryPrintersPapersIntoOneShape) {
  ImaginedPrinters system;
  // Each paper lacks something. 9 gets its name and size from the known papers, 302 gets a name
  // from its size (2410 by 1397 becomes "241 x 139 mm", cut and not rounded), 301 has neither a
  // known id nor a size and is dropped, and 300 becomes the custom paper at the end.
  system.capabilities["A"] = {
      .papers = {{300, "User defined"_t}, {301, "No size"_t}, {9}, {302, {}, {2410, 1397}}},
      .bins = {{4, "手动"_t}}};
  const auto list = PrinterList();
  const TpqPrinterInfo& info = list->Items(0);

  // The default entry and printer A share one object, so what is set on one shows on the other.
  EXPECT_EQ(&info, &list->Items(2));
  EXPECT_THAT(PaperIds(info), ElementsAre(9, 302, 800, 801, 802, 803, 804, 805, 806, 300));
  EXPECT_THAT(info.Paper(0), FieldsAre(9, "A4 210 x 297 mm"_t, 2100, 2970));
  EXPECT_EQ(info.Paper(1).Name, "241 x 139 mm"_t);
  // An id that is not in the list leads to the custom paper.
  EXPECT_EQ(info.Paper(info.IndexOfPaper(12345)).Name, "自定义纸张"_t);
  // An index past the last bin gives bin 0, and an unknown bin gives index 0, the default.
  EXPECT_THAT((std::array{info.BinID(0), info.BinID(1), info.BinID(2), info.IndexOfBin(99)}),
              ElementsAre(kDefaultBinId, 4, 0, 0));
  EXPECT_THROW(list->Items(4), EListError);

  // The custom paper takes on the size just set, stored upright as 800 by 1000. PaperID gives the
  // printer's own custom id, not the general one that was passed in.
  Printer()->SetPageSetting({kUserPaperId, 1000, 800, 0, true});
  EXPECT_THAT(info.Paper(9), FieldsAre(Printer()->PaperID(), _, 800, 1000));
}

TEST(PrinterList, PrintsToASettledDefaultAndAsksForTheOthersOnlyWhenTheyAreNeeded) {
  ImaginedPrinters system;
  system.printers = {{"A", "B"}, "A"};
  // With a settled default, printing, looking up its own name or an empty one, and checking for
  // changes all work without the full list.
  system.settledDefault = "A";
  const auto printer = Printer();
  test::PrintLine(*printer);
  EXPECT_EQ(printer->PrinterName(), "默认打印机"_t);
  EXPECT_EQ(printer->DeviceName(), "A"_t);
  EXPECT_EQ(printer->List().IndexOf("a"_t), 2);
  EXPECT_EQ(printer->List().IndexOf(""_t), -1);
  EXPECT_FALSE(printer->List().NoPrinterInstalled());
  EXPECT_FALSE(PrintersChanged());
  EXPECT_EQ(system.lists, 0);

  // A name other than the default's needs the full list. It is fetched once and kept, so the calls
  // after it leave the count at 1.
  EXPECT_EQ(printer->List().IndexOf("B"_t), 3);
  EXPECT_THAT(printer->List().Names(), ElementsAre("默认打印机"_t, "虚拟打印机"_t, "A"_t, "B"_t));
  EXPECT_EQ(&printer->List().Items(0), &printer->List().Items(2));
  EXPECT_THROW(printer->List().Items(4), EListError);
  EXPECT_EQ(system.lists, 1);
  EXPECT_FALSE(PrintersChanged());
  // Losing the settled default counts as a change of printers.
  system.settledDefault.reset();
  EXPECT_TRUE(PrintersChanged());
}

TEST(Printer, APrinterThatDoesNotAnswerFailsClearlyAndIsTriedAgainLater) {
  ImaginedPrinters system;
  system.printers.defaultName = "B";
  EXPECT_EQ(test::FailureOf(Printer), "“B”打印机“CreateIC”方法调用失败：不在");
  // Choosing A still works after the default B has failed. PrintersChanged then stays true, which
  // gives B another chance later.
  EXPECT_TRUE(Printer()->SelectPrinter(2));
  EXPECT_EQ(Printer()->PaperWidth(), 2100);
  EXPECT_TRUE(PrintersChanged());
}

TEST(Printer, SwitchingKeepsThePaperAndSelectingForgetsIt) {
  ImaginedPrinters system;
  // B's default is Letter, so a switch that lost the A5 setting would show.
  system.capabilities["B"] = {.papers = {{1}, {11}}, .defaultPaperId = 1};
  const test::ScriptedDesktop desktop;
  const auto printer = Printer();
  printer->SetPageSetting({11, 2100, 1480, 0, true});

  printer->SetPrinterIndex(3);
  // Sizes may differ by 3 tenths of a millimetre but not by 4. Bin 0 and the default bin count as
  // equal, while bin 4 does not.
  EXPECT_TRUE(printer->SamePaper({11, 2103, 1477, kDefaultBinId, true}));
  EXPECT_FALSE(printer->SamePaper({11, 2104, 1480, 0, true}));
  EXPECT_FALSE(printer->SamePaper({11, 2100, 1480, 4, true}));
  test::PrintLine(*printer);
  // The ticket holds the upright sheet and says separately that it is turned.
  EXPECT_EQ(system.tickets.at(0).paperSize, (Size{1480, 2100}));
  EXPECT_TRUE(system.tickets.at(0).landscape);

  // Selecting the printer already in use returns false, as does an index out of range; the two
  // calls show one message between them.
  EXPECT_FALSE(printer->SelectPrinter(3));
  EXPECT_FALSE(printer->SelectPrinter(99));
  EXPECT_EQ(printer->PrinterIndex(), 3);
  EXPECT_THAT(desktop.Messages(), ElementsAre("所选打印机错误"));
  EXPECT_TRUE(printer->SelectPrinter(0));
  EXPECT_EQ(printer->PaperID(), -1);
}

TEST(Printer, APrinterWithoutColoursPrintsColouredTextBlack) {
  ImaginedPrinters system;
  const auto darknessOfYellowText = [&](bool color) {
    system.capabilities["A"].color = color;
    // The printer was built with the old capabilities, so it must be freed for the new colour flag
    // to be read.
    FreePrinters();
    const auto printer = Printer();
    test::BeginJobWithLine(*printer);
    const Rect cell{0, 0, 100, 20};
    printer->Canvas().DrawText(cell, "壹佰圆整"_t, {}, {.color = Color::Rgb(255, 255, 0)});
    printer->EndDoc();
    return test::RenderPdfPage(system.lastPdf).Darkness(cell);
  };
  // Yellow on white is almost as light as the paper. Black letters of the same shape must be at
  // least three times as dark.
  EXPECT_GT(darknessOfYellowText(false), 3 * darknessOfYellowText(true));
}

TEST(Printer, AnUnfinishedJobLeavesNothingBehind) {
  const Path temporary = test::Sandbox() / "tmp";
  files::MakeFolder(temporary);
  // Set before a job begins, so that the job's temporary file lands in a folder whose contents can
  // be checked.
  setenv("TMPDIR", temporary.c_str(), 1);
  const auto printer = Printer();
  {
    // No EndDoc is called inside this block; the guard's destructor has to abandon the job and its
    // two pages.
    const JobGuard guard(*printer);
    test::BeginJobWithLine(*printer);
    printer->NewPage();
    // Page numbers start at 0, so the second page is 1.
    EXPECT_EQ(printer->PageNumber(), 1);
    EXPECT_EQ(test::FailureOf([&] { printer->SetPageSetting({}); }),
              "正在打印，不能进行纸张设置！");
    EXPECT_FALSE(printer->SelectPrinter(kVirtualPrinterIndex));
  }
  // EndDoc without a job does nothing, and a job without pages writes no file.
  printer->EndDoc();
  printer->BeginDoc();
  printer->EndDoc();
  EXPECT_THAT(Printed(), IsEmpty());

  test::PrintLine(*printer);
  ASSERT_EQ(Printed().size(), 1u);
  // One page shows that nothing of the abandoned job has slipped into this one.
  EXPECT_EQ(test::PdfPageSizes(Printed()[0]).size(), 1u);
  EXPECT_THAT(files::List(temporary), IsEmpty());
}

TEST(FolderPrinter, NamesSortInJobOrder) {
  const auto printer = Printer();
  // The titles are deliberately not in alphabetical order, so file names that began with the title
  // would sort wrongly. The one with "../" must still land in the folder and keep its title inside
  // the PDF.
  const std::vector<std::string> titles = {"销售单", "b", "a", "../c"};
  for (const std::string& title : titles) {
    printer->SetTitle(Text::FromUtf8(title));
    test::PrintLine(*printer);
  }
  std::vector<std::string> found;
  for (const Path& pdf : Printed()) found.push_back(test::PdfInfo(pdf, "Title"));
  EXPECT_EQ(found, titles);
}

TEST(FolderPrinter, AJobThatCannotBeWrittenIsAnError) {
  files::Remove(test::PrintFolder());
  // An ordinary file where the folder should be makes every write into it fail.
  files::ReplaceAtomically(test::PrintFolder(), "a file in the folder's place");
  const auto printer = Printer();
  EXPECT_THROW(test::PrintLine(*printer), spooler::ESpoolerError);

  // A named output file goes round the print folder, so the same printer can print again.
  printer->SetOutputFile(test::Sandbox() / "elsewhere.pdf");
  test::PrintLine(*printer);
  EXPECT_EQ(test::PdfPageSizes(printer->OutputFile()).size(), 1u);
}

TEST(PrinterScope, KeepsThePrinterThroughFreePrinters) {
  {
    const PrinterScope scope;
    Printer()->SetPageSetting({11, 1480, 2100});
    // Inside the scope the printer and its list stay in use although they were freed. The release
    // takes effect when the scope ends, and the next printer is back on A4.
    FreePrinters();
    EXPECT_EQ(Printer()->PaperID(), 11);
    EXPECT_EQ(PrinterList().get(), &Printer()->List());
  }
  EXPECT_EQ(Printer()->PaperID(), kA4PaperId);
}

TEST(PrinterScope, AWorkerPrintsOnItsOwnPaperWhateverTheHostDoes) {
  constexpr size_t kBills = 5;
  test::PrintLine(*Printer());  // The host's thread must be the first to draw.
  std::atomic<bool> done = false;
  std::thread worker([&] {
    // The private scope gives this thread its own printer, apart from the one the host changes and
    // frees in the loop below.
    const PrinterScope scope(PrinterScope::Kind::kPrivate);
    Printer()->SetPageSetting({kUserPaperId, 2400, 933});
    for (size_t i = 0; i < kBills; ++i) test::PrintLine(*Printer());
    done = true;
  });
  while (!done) {
    // Page settings are refused during a job, so a throw here would mean that the host sees the
    // worker's job.
    EXPECT_NO_THROW(Printer()->SetPageSetting({kUserPaperId, 500, 500}));
    FreePrinters();
  }
  worker.join();

  const std::vector<Path> printed = Printed();
  ASSERT_EQ(printed.size(), 1 + kBills);
  // File 0 is the host's own first print; the worker's bills follow as 1 to 5.
  for (size_t i = 1; i <= kBills; ++i)
    EXPECT_NEAR(test::PdfPageSizes(printed[i])[0].width, 2400, 2);
}

TEST(Papers, ConvertToAndFromPixels) {
  // At 96 pixels to 254 tenths of a millimetre, 2100 gives 793.7 and is rounded to 794. The way
  // back gives 2100.8 and is cut to 2100, so the pair returns to the paper's size. A result too
  // large for an int stays at INT_MAX.
  EXPECT_EQ(TenthMMToPixels(2100), 794);
  EXPECT_EQ(TenthMMToPixels(2970), 1123);
  EXPECT_EQ(PixelsToTenthMM(96), 254);
  EXPECT_EQ(PixelsToTenthMM(794), 2100);
  EXPECT_EQ(PixelsToTenthMM(INT_MAX), INT_MAX);
}

}  // namespace
}  // namespace pq::pqPrinters
