// The exports as the engine runs them, with the real form.
#include <gmock/gmock.h>

#include <QTest>

#include "engine/testReport.h"
#include "platform/files/files.h"
#include "support/formDriver.h"
#include "support/sandbox.h"
#include "support/xls.h"
#include "ui/windows.h"

namespace pq {
namespace {

using namespace test;
using pqEngine::GetExportTimes;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

class Exports : public testing::Test {
 protected:
  // The pages are built here because the preview export works on finished pages.
  Exports() {
    report.SetWindows(&ui::Windows());
    report.Template().TemplateName = "单据"_t;
    report.Pages();
  }

  // The script has to be registered first, as the form is shown during ExportFromPreview. A
  // successful export closes the form, so a script has no need to.
  void ExportPages(FormDriver::Script script) {
    user.WhenShown("TfmExportXLS", std::move(script));
    report.ExportFromPreview();
  }

  FormDriver user;
  TestReport report{{{"#品名", "#金额"}}, NumberedRows(3), [](pqModel::TpqTemplate& style) {
                      // One detail row fits on a page, so three rows make the three pages behind
                      // the range [1, 3].
                      style.Print.FixLineCount = 1;
                    }};
  const Path file = Sandbox() / "导出.xls";
};

TEST_F(Exports, TheFormStaysUntilTheChosenPagesAreExported) {
  ExportPages([&](QWidget& form) {
    EXPECT_THAT(TextOf(form, "edFileName"), EndsWith("/单据.xls"));
    EXPECT_FALSE(Find(form, "SptFrom").isEnabled());
    // A blank name and a folder that does not exist: each must give a message and leave the form
    // open.
    for (const Path& name : {Path(" "), Sandbox() / "none/a.xls"}) {
      Enter(form, "edFileName", name.c_str());
      Click(form, "btnExport");
    }
    user.desktop.WillChoose(file);
    Click(form, "SpeedButton1");
    Click(form, "cbMultiSheet");
    Click(form, "cbOpenExcel");
    Click(form, "RB2");
    Enter(form, "SptFrom", "2");
    // An end of 1 lies before the start of 2 and is refused. The 9 is corrected to 3 with a
    // message, but nothing is exported until Return is pressed again.
    for (const char* last : {"1", "9"}) {
      Enter(form, "SptEnd", last);
      QTest::keyClick(&Find(form, "SptEnd"), Qt::Key_Return);
    }
    EXPECT_FALSE(files::IsFile(file));
    QTest::keyClick(&Find(form, "SptEnd"), Qt::Key_Return);
  });
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre("请输入文件名", StartsWith("导出到Excel时出错：保存文件“"),
                          "请正确输入选定页面", "输入值 9 超出范围[1, 3]，已修正为 3"));
  const auto sheets = ReadXls(file);
  // Pages 2 and 3, one sheet for each.
  ASSERT_EQ(sheets.size(), 2);
  EXPECT_THAT(sheets[0].rows, ElementsAre("r2|#2"));
  EXPECT_THAT(user.desktop.Seen().opened, ElementsAre());
  EXPECT_EQ(GetExportTimes(), 1);
}

TEST_F(Exports, AllPagesOverrideTheRangeAndOnlyWrittenFilesCount) {
  ExportPages([](QWidget& form) { Click(form, "btnCancel"); });
  report.ExportData();
  EXPECT_THROW(report.ExportDataToFile(Sandbox() / "none/a.xls"), Exception);
  // Cancelling, choosing no file and failing to write all leave the count alone.
  EXPECT_EQ(GetExportTimes(), 0);

  // The file is written before the program is started, so this failure still counts as an export.
  user.desktop.FailToStart("没有程序"_t);
  ExportPages([&](QWidget& form) {
    Enter(form, "edFileName", file.c_str());
    Click(form, "RB2");
    Enter(form, "SptFrom", "3");
    // The start page 3 typed above must lose its effect: the rows of all three pages follow on one
    // sheet, parted by blank rows.
    Click(form, "rbAll");
    Click(form, "btnExport");
  });
  EXPECT_THAT(ReadXls(file).at(0).rows, ElementsAre("r1|#1", "", "r2|#2", "", "r3|#3"));
  user.desktop.WillChoose(file);
  report.ExportData();
  EXPECT_THAT(ReadXls(file).at(0).rows,
              ElementsAre("单据", "单据编号|B1", "", "品名|金额", "r1|#1", "r2|#2", "r3|#3"));
  EXPECT_EQ(GetExportTimes(), 2);
}

}  // namespace
}  // namespace pq
