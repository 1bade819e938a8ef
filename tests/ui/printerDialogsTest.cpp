/*
 * Checks the dialogs for printing, page setup and the special symbol by filling them in as a user
 * would, then comparing the returned options, the messages and the state of the printer. Scripts
 * are registered first and run when the dialog of that name opens, inside the blocking call of the
 * test. Most tests put a spooler of their own in place of the current one, with a fixed state and
 * known capabilities. The paused queue is checked against a private CUPS server instead, and the
 * symbol against the registry key that holds it.
 */
#include <gmock/gmock.h>

#include <QTabWidget>

#include "base/pqUtils.h"
#include "platform/registry/registry.h"
#include "support/formDriver.h"
#include "support/privateCups.h"
#include "support/sandbox.h"
#include "ui/dialogs/fuPageSetup.h"
#include "ui/dialogs/fuPrintDialog.h"
#include "ui/dialogs/fuRegisterUnicode.h"

namespace pq {
namespace {

using namespace test;
using pqPrinters::Printer;
using testing::ElementsAre;

// The folder printer, but jammed, with an unprintable border and an option.
class OfficePrinter : public spooler::Spooler {
 public:
  spooler::Printers List() override { return real_.List(); }
  spooler::Capabilities CapabilitiesOf(const std::string& printer) override {
    // Papers come from the real spooler and just their borders are changed, so the sizes the tests
    // pick by name stay real ones.
    spooler::Capabilities capabilities = real_.CapabilitiesOf(printer);
    for (spooler::Paper& paper : capabilities.papers) paper.border = {420, 420, 420, 420};
    capabilities.options = {{"quality", "打印质量"_t, {{"3", "草稿"_t}, {"5", "最佳"_t}}, "5"}};
    return capabilities;
  }
  // The answer is the same for any printer: a jam with two jobs waiting, which the print dialog
  // turns into its status line.
  spooler::PrinterState StateOf(const std::string&) override {
    return {spooler::PrinterStatus::kPaperJam, 2, "针式打印机"_t, "财务室"_t, "三联单"_t};
  }
  // Jobs are dropped, so these tests judge the choices made and no output.
  void Submit(const std::string&, const spooler::Ticket&, const Path&) override {}

 private:
  // Members are initialised in the order they are declared. This one must fetch the current
  // spooler before installed_ puts this object in its place, or the calls passed on would come
  // back here.
  Spooler& real_ = spooler::Current();
  spooler::ScopedSpooler installed_{*this};
};

class PrinterDialogs : public testing::Test {
 protected:
  // Declared before the driver, so the spooler is in place before the driver is made and outlives
  // it.
  OfficePrinter office;
  FormDriver user;
  // The size is in tenths of a millimetre, 240.0 by 93.3. No paper ID is given, so the dialog has
  // to find the paper by that size.
  const pqOutput::PrintRequest voucher{.maxCopies = 3,
                                       .pageCount = 12,
                                       .paperName = "凭证纸"_t,
                                       .paper = {.width = 2400, .height = 933}};
};

TEST_F(PrinterDialogs, ThePrintDialogReturnsOnlySoundChoices) {
  user.WhenShown("TfmPrintDialog", [&](QWidget& form) {
    EXPECT_EQ(TextOf(form, "lblStatus"), "纸张堵塞:有2篇文档正在等待打印");
    // Each text must be refused with the dialog still open. A range is split at its first hyphen:
    // "1-3-5" leaves "3-5" as its end, and "2,-" leaves an empty number, as two of the messages
    // say.
    for (const char* pages : {"0,2", "1,x,y", "1-3-5", "2,-"}) {
      Enter(form, "edtPages", pages);
      Click(form, "btnOK");
      ASSERT_TRUE(form.isVisible()) << pages;
    }
    Enter(form, "edtPages", " 2,4-6 ");
    // Nine copies are more than the three allowed, so the value is corrected to 3 with a message.
    Enter(form, "CopiesEdit", "9");
    Choose(form, "cboPageSubset", "偶数页");
    Choose(form, "cmbScalePapers", "A5 148");
    Click(form, "btnOK");
    // Correcting the copies can use up the first click on OK and keep the dialog open, so a second
    // click is made when it is still there.
    if (form.isVisible()) Click(form, "btnOK");
  });
  // A cancelled dialog returns an empty optional, on which value() throws.
  const auto options = fuPrintDialog::AskPrintOptions(*Printer(), voucher).value();
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre("Page Number Setting Error!", "“3-5”不是有效的整数", "“”不是有效的整数",
                          "输入值 9 超出范围[1, 3]，已修正为 3"));
  // The blanks typed around the page list are gone.
  EXPECT_EQ(options.pages, "2,4-6"_t);
  EXPECT_EQ(options.copies, 3);
  EXPECT_EQ(options.subset, pqOutput::PageSubset::kEven);
  EXPECT_EQ(options.scalePaper.width, 1480);
  EXPECT_EQ(Printer()->PaperID(), 806);  // Found by its size.
}

TEST_F(PrinterDialogs, CancellingThePrintDialogRestoresThePrinter) {
  user.WhenShown("TfmPrintDialog", [&](QWidget& form) {
    Choose(form, "cboPrinters", "PDF");
    // The choice reaches the shared printer while the dialog is still open. Cancelling therefore
    // has to put the old index, 0, back.
    EXPECT_EQ(Printer()->PrinterIndex(), 2);
    Click(form, "btnPrinterProp");
    Click(form, "btnPrinterProp");
    Click(form, "btnCancel");
  });
  // Two scripts wait for the same dialog and serve its two openings in turn. The first picks the
  // draft quality, and the second finds it kept.
  user.WhenShown("TfmPrinterProperties", [](QWidget& form) {
    Choose(form, "quality", "草稿");
    Click(form, "btnOk");
  });
  user.WhenShown("TfmPrinterProperties", [](QWidget& form) {
    EXPECT_EQ(TextOf(form, "quality"), "草稿");
    Click(form, "btnCancel");
  });
  EXPECT_FALSE(fuPrintDialog::AskPrintOptions(*Printer(), voucher));
  EXPECT_EQ(Printer()->PrinterIndex(), 0);
}

TEST_F(PrinterDialogs, PageSetupSetsThePaperAndOffersToWidenMargins) {
  pqPrinters::TpqPageSetting setting;
  setting.PaperID = pqPrinters::kA4PaperId;
  setting.Width = 2100;
  setting.Height = 2970;
  for (int side = 0; side < 4; ++side) setting.SetMargin(side, 20);

  user.WhenShown("TfmPageSetup", [](QWidget& form) {
    Choose(form, "cmbPaperNames", "自定义纸张");
    // The fields take centimetres and the setting holds tenths of a millimetre: 24.1 would become
    // 2410, but after the cancel the width is still 2100.
    Enter(form, "WidthEdit", "24.1");
    Click(form, "btnCancel");
  });
  EXPECT_FALSE(fuPageSetup::Execute(setting));
  EXPECT_EQ(setting.Width, 2100);

  // The answer has to be waiting before OK is clicked, since the question about the margins comes
  // up inside that click.
  user.desktop.WillAnswer(desktop::Answer::kYes);
  user.WhenShown("TfmPageSetup", [](QWidget& form) {
    Find<QTabWidget>(form, "PageControl1").setCurrentIndex(2);
    Screenshot(form, "TfmPageSetup-source");
    Choose(form, "cmbPaperNames", "A5 148");
    Click(form, "rdbLandscape");
    // A5 is 148 by 210 mm, so turned on its side it is 21.00 cm wide. The size of a named paper
    // cannot be edited.
    EXPECT_EQ(TextOf(form, "WidthEdit"), "21.00");
    EXPECT_FALSE(Find(form, "WidthEdit").isEnabled());
    Enter(form, "LeftEdit", "0");
    Enter(form, "seprintCount", "2");
    Click(form, "btnOK");
  });
  EXPECT_TRUE(fuPageSetup::Execute(setting));
  // A left margin of 0 lies inside the unprintable border and is widened after the Yes. The top
  // margin of 20 is already large enough and stays.
  EXPECT_NEAR(setting.Margin(pqPrinters::kLeftMargin), 4.7, 0.05);
  EXPECT_EQ(setting.Margin(pqPrinters::kTopMargin), 20);
  EXPECT_EQ(setting.PrintCount, 2);
  // The dialog also sets the shared printer, where the height of the turned A5 is 148.0 mm.
  EXPECT_EQ(Printer()->PaperHeight(), 1480);
}

TEST_F(PrinterDialogs, PageSetupRefusesAUserSizeThatNoPageCanHave) {
  pqPrinters::TpqPageSetting setting;
  user.WhenShown("TfmPageSetup", [](QWidget& form) {
    Choose(form, "cmbPaperNames", "自定义纸张");
    // The messages give millimetres, so 508.1 and 29.7 read as 5081.0 and 297.0. Just past the
    // largest width, 508.1 is refused, and 508 is accepted below.
    for (const auto& [width, height] : {std::pair{"0", "0"}, {"508.1", "29.7"}}) {
      Enter(form, "WidthEdit", width);
      Enter(form, "HeightEdit", height);
      Click(form, "btnOK");
      ASSERT_TRUE(form.isVisible()) << width;
    }
    // The height of 29.7 is still there from the last round, so just the width needs correcting.
    // 508 cm is stored as 50800.
    Enter(form, "WidthEdit", "508");
    Click(form, "btnOK");
  });
  EXPECT_TRUE(fuPageSetup::Execute(setting));
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre("纸张大小无效：0.0 × 0.0 毫米", "纸张大小无效：5081.0 × 297.0 毫米"));
  EXPECT_EQ(setting.Width, 50800);
}

TEST(PrintDialog, ShowsAQueueThatItsAdministratorPausedAsPaused) {
  // No fixture here: the state has to come from a real queue, which cupsdisable has stopped.
  PrivateCups cups;
  cups.AddQueue("Office");
  cups.Run("cupsdisable Office");
  FormDriver user;
  user.WhenShown("TfmPrintDialog", [&](QWidget& form) {
    EXPECT_EQ(TextOf(form, "lblStatus"), "暂停");
    Click(form, "btnCancel");
  });
  EXPECT_FALSE(fuPrintDialog::AskPrintOptions(*Printer(), {.pageCount = 1}));
}

TEST(SpecialSymbolDialog, StoresTheCharacterOnlyOnOkOrStaysAwayWithoutTheRightTo) {
  FormDriver user;
  const registry::Key key(registry::Hive::kLocalMachine,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\RegUnicode"_t);
  user.WhenShown("TfmRegisterUnicode", [](QWidget& form) {
    Enter(form, "edt_Code", "☆");
    Click(form, "BitBtn2");
  });
  fuRegisterUnicode::Execute();
  // Cancelling must not even create the key, so the next opening still offers the default "⊕" and
  // not "☆".
  EXPECT_FALSE(key.Exists());

  user.WhenShown("TfmRegisterUnicode", [](QWidget& form) {
    EXPECT_EQ(TextOf(form, "edt_Code"), "⊕");
    Enter(form, "edt_Code", "★");
    Click(form, "BitBtn1");
  });
  fuRegisterUnicode::Execute();
  EXPECT_EQ(pqUtils::SpecialSymbol(), "★"_t);

  // The right taken away while the dialog is open.
  const std::string unreachable = Installation() / "CONFIG.CFG" / "no-folder";
  user.WhenShown("TfmRegisterUnicode", [&](QWidget& form) {
    // The variable changes once the dialog is open, so a check made at opening has already passed
    // and the write itself must fail. The exception then leaves Execute.
    setenv("PQ_MACHINE_CONFIG", unreachable.c_str(), 1);
    Click(form, "BitBtn1");
  });
  EXPECT_THROW(fuRegisterUnicode::Execute(), registry::ERegistryException);

  // The variable still names the unreachable folder and no script is waiting: the call has to
  // return without showing the dialog and without throwing.
  fuRegisterUnicode::Execute();
}

}  // namespace
}  // namespace pq
