// The built library's windows on a real display, in a host that has its own QApplication.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "host/builtLibrary.h"
#include "support/formDriver.h"
#include "support/tool.h"
#include "support/virtualDisplay.h"
#include "support/xls.h"

namespace pq::test {
namespace {

using testing::ElementsAre;

bool StaysAbove(const QWidget& window, const QWidget& owner) {
  const std::string hint = "# 0x" + QString::number(owner.winId(), 16).toStdString() + "\n";
  return QTest::qWaitFor(
      [&] {
        return OutputOf("xprop WM_TRANSIENT_FOR -id", std::to_string(window.winId()))
            .ends_with(hint);
      },
      30'000);
}

TEST(QtHost, GetsTheLauncherAndThePreviewAboveItsWindowAndGoesOnAfterwards) {
  StartVirtualDisplay();
  StartWindowManager();
  const char* arguments[] = {"host", "-platform", "xcb"};
  int count = std::size(arguments);
  const QApplication application(count, const_cast<char**>(arguments));
  const QFont font = QApplication::font();
  QWidget window;
  window.show();

  FormDriver user;
  const Path workbook = Sandbox() / "页面.xls";
  user.WhenShown("TfmMain", [&](QWidget& launcher) {
    EXPECT_TRUE(StaysAbove(launcher, window));
    Click(launcher, "btnPreview");
    Click(launcher, "btnClose");
  });
  user.WhenShown("TfmPreview", [&](QWidget& preview) {
    for (const QWidget* launcher : QApplication::topLevelWidgets()) {
      if (launcher->objectName() != "TfmMain") continue;
      EXPECT_TRUE(StaysAbove(preview, *launcher));
    }
    Click(preview, "btnPrintCurrent");
    Click(preview, "btnExportExcel");
    Click(preview, "btnClose");
  });
  user.WhenShown("TfmExportXLS", [&](QWidget& form) {
    Enter(form, "edFileName", QString::fromStdString(workbook));
    Click(form, "cbOpenExcel");
    Click(form, "btnExport");
  });

  const auto report = NewBillReport();
  LoadBill(*report, "A1", 1);
  report->SetShowPrintDialog(true);
  report->SetAppHandle(static_cast<int32_t>(window.winId()));
  QTimer::singleShot(0, [&] {
    report->ExecuteForeground();
    QTimer::singleShot(0, [] { QApplication::exit(7); });
  });
  EXPECT_EQ(QApplication::exec(), 7);

  EXPECT_EQ(report->GetResult(), 1000);
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"销售单 A1\n货1\n"}}));
  EXPECT_THAT(ReadXls(workbook).at(0).rows, ElementsAre("销售单|A1", "货1"));
  EXPECT_EQ(report->GetExportTimes(), 1);
  EXPECT_EQ(QApplication::font(), font);
}

}  // namespace
}  // namespace pq::test
