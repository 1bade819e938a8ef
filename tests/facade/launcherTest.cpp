/*
 * Works the launcher window as a user would, with keys, clicks and choices, and checks what was
 * printed, exported or shown. A script for a window is registered under its class name before the
 * action that opens it, and scripts for inner dialogs are registered from within the script of the
 * main window. Execute runs the main window until its script closes it, so the checks after Launch
 * see the finished result.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "base/pqUtils.h"
#include "facade/pqFacade.h"
#include "platform/files/files.h"
#include "support/formDriver.h"
#include "support/privateCups.h"
#include "support/reportHost.h"
#include "support/sandbox.h"
#include "support/styles.h"

namespace pq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The key goes to the native window, which lets Qt deliver it to the focused widget or a shortcut.
// The form must be shown already, since windowHandle() is null before that.
void Press(QWidget& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  form.activateWindow();
  QApplication::processEvents();
  QTest::keyClick(form.windowHandle(), key, modifiers);
}

// A bill with a second style, which prints the rows alone, under an index that skips one.
class Launcher : public testing::Test {
 protected:
  // The list shows the index plus one: index 0 appears as "1:基本样式" and index 2 as "3:无表头", with no
  // entry for index 1.
  Launcher() {
    StoreBillStyle(*report);
    report->Engine().GetTemplateStore().SaveStyle("销售单"_t, 2, "无表头"_t,
                                                  MakeStyle({{"#品名"}})->SaveToStream());
    LoadBill(*report, "A1", 1);
    report->SetStyleIndex(0);
  }

  // The script must end by closing the form, or Execute does not return.
  void Launch(FormDriver::Script script) {
    user.WhenShown("TfmMain", std::move(script));
    report->Execute();
  }
  // Serves one dialog, so it is called again before each print.
  void WillConfirmPrint() {
    user.WhenShown("TfmPrintDialog", [](QWidget& dialog) { Click(dialog, "btnOK"); });
  }

  // Declared before the report, so it is destroyed after the reference to it is dropped.
  FormDriver user;
  const Ref<pqFacade::TpqFacade> report = MakeRef<pqFacade::TpqFacade>();
};

TEST_F(Launcher, PrintsInTheChosenStyle) {
  Launch([&](QWidget& form) {
    WillConfirmPrint();
    Press(form, Qt::Key_Return);
    Choose(form, "cbStyle", "3:无表头");
    WillConfirmPrint();
    Click(form, "btnPrint");
    Click(form, "btnClose");
  });
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"销售单 A1\n货1\n"}, {"货1\n"}}));
  // 1000 plus the index of the style printed last, here 2.
  EXPECT_EQ(report->GetResult(), 1002);
}

TEST_F(Launcher, OffersThePrintersInstalledWhileItIsOpen) {
  PrivateCups cups;
  cups.AddQueue("Office");
  const auto printers = [](QWidget& dialog) {
    const auto& list = Find<QComboBox>(dialog, "cboPrinters");
    QStringList names;
    for (int item = 0; item < list.count(); ++item) names << list.itemText(item);
    return names;
  };
  Launch([&](QWidget& form) {
    user.WhenShown("TfmPrintDialog", [&](QWidget& dialog) {
      EXPECT_FALSE(printers(dialog).contains("Back"));
      // Cancelling makes no job, so the single job found at the end is the one sent to Back.
      Click(dialog, "btnCancel");
    });
    Click(form, "btnPrint");
    cups.AddQueue("Back");
    user.WhenShown("TfmPrintDialog", [&](QWidget& dialog) {
      EXPECT_TRUE(printers(dialog).contains("Back"));
      Choose(dialog, "cboPrinters", "Back");
      Click(dialog, "btnOK");
    });
    Click(form, "btnPrint");
    Click(form, "btnClose");
  });
  const auto jobs = cups.PrintedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].queue, "Back");
}

TEST_F(Launcher, PreviewsDesignsAndExportsAndFollowsTheStyleChosenMeanwhile) {
  Launch([&](QWidget& form) {
    user.WhenShown("TfmPreview", [](QWidget& preview) {
      Choose(preview, "cbStyle", "3:无表头");
      Click(preview, "btnClose");
    });
    Click(form, "btnPreview");
    // The choice made in the preview has come back to the launcher. The next preview must start
    // from it, and the designer hands its own choice back in the same way.
    EXPECT_EQ(TextOf(form, "cbStyle"), "3:无表头");
    user.WhenShown("TfmPreview", [](QWidget& preview) {
      EXPECT_EQ(TextOf(preview, "cbStyle"), "3:无表头");
      Click(preview, "btnClose");
    });
    Click(form, "btnPreview");

    user.WhenShown("TfmDesign", [](QWidget& designer) {
      designer.showNormal();  // Wider than the screen of the tests.
      Choose(designer, "cbStyle", "1:基本样式");
      Trigger(designer, "acClose");
    });
    Click(form, "btnDesign");
    EXPECT_EQ(TextOf(form, "cbStyle"), "1:基本样式");

    // The answer to the file dialog has to be waiting before the click that opens it.
    user.desktop.WillChoose(Sandbox() / "bill.xls");
    Click(form, "btnExportData");
    Press(form, Qt::Key_Escape);
  });
  EXPECT_TRUE(files::IsFile(Sandbox() / "bill.xls"));
  EXPECT_THAT(PrintedFiles(), IsEmpty());
}

TEST_F(Launcher, ObeysTheSettings) {
  pqUtils::SetConfig("PRINTLIMIT"_t, "no"_t);
  pqUtils::SetConfig("AllowExport"_t, "No"_t);
  pqUtils::SetConfig("REPORTERRORSHORTCUT"_t, "ctrl+f12"_t);
  Launch([&](QWidget& form) {
    EXPECT_FALSE(Find(form, "btnDesign").isEnabled());
    EXPECT_FALSE(Find(form, "btnExportData").isEnabled());
    // F11 brings no message. The two expected below come from the configured shortcut and from the
    // double click on pBack.
    Press(form, Qt::Key_F11);
    Press(form, Qt::Key_F12, Qt::ControlModifier);
    QTest::mouseDClick(&Find(form, "pBack"), Qt::LeftButton, {}, {4, 4});
    Click(form, "btnClose");
  });
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre(HasSubstr("谢谢反馈出错信息"), HasSubstr("当前版本：")));
}

TEST_F(Launcher, TakesOverUpdatedStylesWhenItOpens) {
  files::MakeFolder(pqUtils::UpdateQvkDir());
  // The fixture has already loaded the bill with its old style, so the print shows whether opening
  // the launcher replaces it.
  files::ReplaceAtomically(pqUtils::UpdateQvkDir() / "销售单.QVK",
                           MakeStyle({{"新版"}, {"#品名"}})->SaveToStream());
  Launch([&](QWidget& form) {
    WillConfirmPrint();
    Click(form, "btnPrint");
    Click(form, "btnClose");
  });
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"新版\n货1\n"}}));
}

}  // namespace
}  // namespace pq::test
