/*
 * Tests the panel control pqCtl.pqOCXReport and the windows that the controls open, by running
 * scripts in a page and reading what was printed. PanelTest and FilesOfAnotherProgramTest work
 * without a display, where messages are captured as text; PanelWindowTest starts a virtual display
 * first and uses real widgets, keys and clicks. A FormDriver handler is registered before the call
 * that opens a window, because that call returns only after the window is closed.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTest>

#include "activex/controlLibrary.h"
#include "activex/pageTest.h"
#include "base/config.h"
#include "platform/table/packet.h"
#include "support/formDriver.h"
#include "support/readOnlyData.h"
#include "support/tables.h"
#include "support/virtualDisplay.h"

namespace pq::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Put in front of a test's script, it leaves the control in the script variable `panel`; running
// it again replaces that variable.
const std::string kNewPanel = "var panel = new ActiveXObject('PqCtl.pqOCXReport');";
// A data packet of one field and one row.
const std::string kPacketFunction = R"(
  function packet(field, value) {
    return new TextEncoder().encode('<DATAPACKET><METADATA><FIELDS>' +
        '<FIELD attrname="' + field + '" fieldtype="string"/></FIELDS></METADATA>' +
        '<ROWDATA><ROW ' + field + '="' + value + '"/></ROWDATA></DATAPACKET>');
  })";

// Starts with one bill, A1, and a style whose first line shows the bill's number, the company and
// the contact, so that stored company data can be read off the printed text.
class PanelTest : public PageTest {
 protected:
  void SetUp() override {
    // With the print dialog hidden, a print command runs through to the printed file without
    // waiting for a user.
    pqUtils::SetConfig("HidePrintDialog"_t, "YES"_t);
    Run("style('销售单', [['@单据编号', '@公司全名', '@联系人'], ['#品名']]); bill('A1', ['货1'])");
  }
};

TEST_F(PanelTest, QuickPrintReadsTheNewestBillAndMayCloseThePage) {
  // The second call, without an argument, takes back the 1 of the first, so this print leaves the
  // page open.
  Run(kNewPanel + "panel.SetQuickPrint(1); panel.SetQuickPrint(); panel.QuickPosPrint()");
  EXPECT_FALSE(page_.IsClosed());
  EXPECT_EQ(Run("[panel.GetCanCloseSelf(), panel.GetCanCloseSelf()]"), "0,0");

  Run("bill('A2', ['货2']); panel.SetQuickPrint(1); panel.QuickPosPrint()");
  // The panel was created before bill A2 was written, so the second job shows that it reads the
  // data again for each quick print.
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1\n货1\n"}, {"A2\n货2\n"}}));
  EXPECT_TRUE(page_.IsClosed());
  EXPECT_EQ(Run("panel.GetCanCloseSelf()"), "1");
}

TEST_F(PanelTest, StoresTheCompanyData) {
  // In the order of the list: null and a number give 2, an empty text and one of separators alone
  // give 4, and usable data gives 0.
  EXPECT_EQ(Run(kNewPanel + R"([null, 7, "", "~~~~~~~~~~", "億达~01~张三"].map(function (values) {
                                 return panel.SetcompanyData(values);
                               }))"),
            "2,2,4,4,0");
  Run("panel.QuickPosPrint()");
  // Of the parts between the separators the first is the company and the third the contact. The
  // second, 01, has no cell in this style.
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1 億达 张三\n货1\n"}}));
}

TEST_F(PanelTest, RefusesACompanyNumberThatItsFieldCannotHoldWhole) {
  Run(kNewPanel + "panel.SetcompanyData('億达')");
  // Five separators put the number into the sixth part, and its eleven digits are too many for
  // that field.
  EXPECT_THAT(BoxesOf("var result = panel.SetcompanyData('甲~~~~~12345678901')"),
              AllOf(HasSubstr("设置公司附加信息时出错！"), HasSubstr("邮编")));
  EXPECT_EQ(Run("result"), "5");
  Run("panel.QuickPosPrint()");
  // The company is still the earlier one: the refused call has stored nothing, not even its valid
  // first part.
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1 億达\n货1\n"}}));
}

TEST_F(PanelTest, AUserWhoMayNotWriteTheDataFolderIsToldWhyAndWhereTheLogWent) {
  Run(kNewPanel);
  const Path state = std::getenv("XDG_STATE_HOME");
  // The log goes to this folder and has to be writable even while the data folder is not.
  std::filesystem::permissions(state, std::filesystem::perms::all);
  std::string boxes;
  {
    // Limits the read-only state to this block, so it has ended when the log is read below.
    const ReadOnlyDataFolder readOnly;
    boxes = BoxesOf("panel.SetcompanyData('甲')");
  }
  const Path log = state / "pq" / "vorel.elf";
  EXPECT_THAT(boxes,
              AllOf(HasSubstr("无法保存文件“" + DataFile("table_b.cds").native() + "”：没有权限"),
                    HasSubstr("设置公司附加信息时出错！"),
                    HasSubstr("日志已写到“" + log.native() + "”"), Not(HasSubstr("IE"))));
  EXPECT_THAT(Text::FromGbk(files::Read(log)).ToUtf8(), HasSubstr("没有权限"));
}

// Each library reads the file, and the user is told once all the same.
TEST_F(PanelTest, ShowsAMissingSettingsFileOnce) {
  files::Remove(Installation() / "CONFIG.CFG");
  const std::string boxes =
      BoxesOf(kNewPanel + "w.PrintWithoutDialog(); panel.SetcompanyData('甲')");
  const std::string box = "配置文件" + (Installation() / "CONFIG.CFG").native() + "打开错误";
  // The first and the last place are equal if the text occurs once, but also if it does not occur
  // at all, which the next check rules out.
  EXPECT_EQ(boxes.find(box), boxes.rfind(box)) << boxes;
  EXPECT_THAT(boxes, HasSubstr(box));
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1\n货1\n"}}));
}

// A page that has written no bill prints what the files hold.
class FilesOfAnotherProgramTest : public PageTest {
 protected:
  void SetUp() override {
    pqUtils::SetConfig("HidePrintDialog"_t, "YES"_t);
    Run("style('销售单', [['@单据编号', '@公司全名'], ['#品名']])");
  }
};

TEST_F(FilesOfAnotherProgramTest, PrintsNothingForAHeaderWithoutAStyleNumber) {
  // The header has a style name but no style number. The panel reports that in a box, both when it
  // is created and when it prints, while the writer throws into the script.
  table::SaveToFile(MakeTable({"样式名称"}, {{"销售单"}}), DataFile("table_b.cds"));
  for (const std::string& script : {kNewPanel, std::string("panel.QuickPosPrint()")}) {
    EXPECT_THAT(BoxesOf(script), HasSubstr("数据不完整导致Pressel无法正常使用"));
  }
  EXPECT_EQ(FailureOfScript("w.Print()"), "page: Error: 主表中没有 样式编号 字段");
  EXPECT_THAT(PrintedFiles(), IsEmpty());
}

TEST_F(FilesOfAnotherProgramTest, StoresCompanyDataOnlyInAHeaderThatHasARecord) {
  const auto writeBill = [] {
    // Written straight into the files, past the data writer, as another program would leave them.
    table::SaveToFile(MakeTable({"样式编号", "样式名称", "公司全名"}, {{"-1", "销售单", ""}}),
                      DataFile("table_b.cds"));
    table::SaveToFile(MakeTable({"品名"}, {{"货9"}}), DataFile("table_m.cds"));
  };
  // Without a bill, whether the panel had one or not, and whatever the file holds instead.
  const std::function<void()> withoutBill[] = {
      [] { files::Remove(DataFile("table_b.cds")); },
      [] {
        table::SaveToFile(MakeTable({"样式编号", "公司全名"}), DataFile("table_b.cds"));
      },
      [] { table::SaveToFile(MakeTable({"公司全名"}, {{"甲"}}), DataFile("table_b.cds")); },
  };
  // Three ways to lose the bill, each with the old panel and with a new one, make six cases. The
  // empty script keeps the panel that has already seen the bill, which therefore has to look at
  // the file again.
  for (const auto& takeAway : withoutBill) {
    for (const std::string& panel : {std::string(), kNewPanel}) {
      writeBill();
      // Lets the boxes that may appear here pass without a check, yet still fails the test if the
      // script throws.
      BoxesOf(kNewPanel);
      takeAway();
      BoxesOf(panel);
      EXPECT_EQ(BoxesOf("var result = panel.SetcompanyData('甲')"), "");
      EXPECT_EQ(Run("result"), "3");
    }
  }

  writeBill();
  BoxesOf(kNewPanel);
  // QuickPosPrint gives no value, and JavaScript joins that into the list as nothing, hence the
  // text "0,".
  EXPECT_EQ(Run("[panel.SetcompanyData('甲'), panel.QuickPosPrint()]"), "0,");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"甲\n货9\n"}}));
}

// On a real display, because the libraries open no window anywhere else.
class PanelWindowTest : public PanelTest {
 protected:
  void SetUp() override {
    // The order matters: the driver needs the display, and the script in PanelTest::SetUp already
    // loads the libraries.
    StartVirtualDisplay();
    driver_.emplace();
    PanelTest::SetUp();
  }

  QWidget& Panel() { return Find(*page_.Window(), "TfmOCXReport"); }

  // Optional, because a plain member would be constructed before SetUp has started the display.
  std::optional<FormDriver> driver_;
};

// The pixels that the X server shows of the page's window, where the user looks.
QImage PixelsOnScreen(QWidget& window) {
  // Reads the screen instead of rendering the widget again, so contents that were never painted
  // are not taken for visible ones.
  return window.screen()->grabWindow(window.winId()).toImage();
}

int PixelsOfColor(const QImage& picture, const QRect& area, QRgb color) {
  int count = 0;
  // QRect::bottom() and right() are the last row and column inside the area, so both are included.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += picture.pixel(x, y) == color;
  }
  return count;
}

int DarkPixels(const QImage& picture, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // The limit lies well below the panel's background: qRgb(239, 235, 222) has a gray value of
    // 234, so only the dark strokes of a caption or an icon count.
    for (int x = area.left(); x <= area.right(); ++x) count += qGray(picture.pixel(x, y)) < 96;
  }
  return count;
}

TEST_F(PanelWindowTest, ShowsItsButtonsInThePageAndPrintsOnAClickOfTheMouse) {
  StartWindowManager();
  Run(kNewPanel);
  QWidget& window = *page_.Window();
  // Before the window is exposed there may be nothing on the screen to grab.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget& panel = Panel();
  EXPECT_GE(window.width(), panel.width());
  EXPECT_GE(window.height(), panel.height());

  const QImage seen = PixelsOnScreen(window);
  Screenshot(window, "panelInPage");
  // The panel's place in the window, cut to the picture, since pixel() must not be asked for
  // points outside it.
  const QRect panelArea = QRect(panel.mapTo(&window, QPoint()), panel.size()) & seen.rect();
  // Asks for more than ten full rows' worth of the background colour, which shows that the panel
  // itself was painted.
  EXPECT_GT(PixelsOfColor(seen, panelArea, qRgb(239, 235, 222)), panelArea.width() * 10);
  for (const char* button : {"btnPrint", "btnPreview", "btnDesign", "btnExportData", "btnClose"}) {
    QWidget& control = Find(panel, button);
    const QRect area = QRect(control.mapTo(&window, QPoint()), control.size()) & seen.rect();
    EXPECT_GT(DarkPixels(seen, area), 20) << button << " has no caption on the screen";
  }

  ClickWithMouse(panel, "btnPrint");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1\n货1\n"}}));
}

// The designer prints and previews the bill from its own buttons.
TEST_F(PanelWindowTest, ABillRefusedInPartOpensNoDesigner) {
  StartWindowManager();
  std::vector<std::string> boxes;
  const auto keep = [&](QWidget& box) {
    boxes.push_back(TextOf(box, "qt_msgbox_label"));
    box.close();
  };
  driver_->WhenShown("QMessageBox", keep);
  // The column is 4 wide: "12" fits, "12345" does not. The bill is thus written in part, which is
  // the state that ErrCode 5 stands for below.
  Run("w = new ActiveXObject('PqCtl.pqWriteData'); w.WriteReportHead(-1, '销售单', "
      "['单据编号:A2']);"
      "w.WriteColOption([4], ['品名']); w.WriteRowData(['12']); w.WriteRowData(['12345'])");
  EXPECT_THAT(FailureOfScript("w.Design()"), HasSubstr("ErrCode = 5"));
  Run(kNewPanel);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.Window()));
  // Registered again for the box that the click opens.
  driver_->WhenShown("QMessageBox", keep);
  ClickWithMouse(Panel(), "btnDesign");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_THAT(boxes[1], HasSubstr("这张单据的数据没有全部写入（ErrCode = 5）"));
  // The refusal must not end in printing the part that was written.
  EXPECT_THAT(PrintedFiles(), IsEmpty());
}

TEST_F(PanelWindowTest, HotKeysHoldInEveryWindowOfTheProcess) {
  Run(kNewPanel);
  QLineEdit other;
  other.show();
  // A shortcut of the host on the same key, valid in the whole application. It fails the test if
  // it fires, so the panel has to get the key before Qt's shortcuts do.
  const QShortcut hostShortcut(
      Qt::Key_F7, &other, [] { ADD_FAILURE(); }, Qt::ApplicationShortcut);
  // With Ctrl held it is another key, so the two presses give one job.
  QTest::keyClick(&other, Qt::Key_F7, Qt::ControlModifier);
  QTest::keyClick(&other, Qt::Key_F7);
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A1\n货1\n"}}));

  QTest::keyClick(&other, Qt::Key_Escape);
  EXPECT_TRUE(page_.IsClosed());
  EXPECT_FALSE(page_.Window()->isVisible());
}

TEST_F(PanelWindowTest, TheLastPanelHoldsTheKeys) {
  // The second panel takes over the variable, so the first is kept as `first`. Giving up the keys
  // through `first` must not take them away from the second.
  Run(kNewPanel + "var first = panel; bill('A2', ['货2']);" + kNewPanel +
      "first.UnRegisterHotKeys()");
  QLineEdit other;
  QTest::keyClick(&other, Qt::Key_F7);
  // Now the holder gives them up, and neither F7 nor Escape has any effect in the other window.
  Run("panel.UnRegisterHotKeys()");
  QTest::keyClick(&other, Qt::Key_F7);
  QTest::keyClick(&other, Qt::Key_Escape);
  // The one job is from the first F7 and shows the newer bill, the one that the second panel read.
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"A2\n货2\n"}}));
  EXPECT_FALSE(page_.IsClosed());

  // Inside a panel Esc needs no hot key; and a page whose close() fails is closed all the same.
  Run("close = null");
  QTest::keyClick(&Find(Panel(), "btnPreview"), Qt::Key_Escape);
  EXPECT_TRUE(page_.IsClosed());
}

TEST_F(PanelWindowTest, IsBusyWhileThePreviewIsOpen) {
  Run(kNewPanel);
  driver_->WhenShown("TfmPreview", [&](QWidget& preview) {
    // The panel answers 1 while its own preview is open, and the F7 that follows has to be
    // ignored.
    EXPECT_EQ(Run("panel.GetCanCloseSelf()"), "1");
    QTest::keyClick(&Panel(), Qt::Key_F7);
    preview.close();
  });
  QTest::keyClick(&Panel(), Qt::Key_F8);
  EXPECT_THAT(PrintedFiles(), IsEmpty());
  // The same key prints once the preview is closed, so the panel does not stay busy.
  QTest::keyClick(&Panel(), Qt::Key_F7);
  EXPECT_EQ(PrintedFiles().size(), 1u);
}

TEST_F(PanelWindowTest, EachOperationOpensItsWindow) {
  // Takes back the setting made in SetUp, because here the print dialog has to appear.
  pqUtils::SetConfig("HidePrintDialog"_t, {});
  const auto close = [](QWidget& form) { form.close(); };
  const std::pair<const char*, const char*> operations[] = {
      {"w.Execute()", "TfmMain"},
      {"w.Print()", "TfmPrintDialog"},
      {"w.Design()", "TfmDesign"},
      {"w.ExportData(0)", "QFileDialog"},
  };
  // Each handler closes its form at once. Without that the call would not return, since it waits
  // for the window.
  for (const auto& [call, form] : operations) {
    driver_->WhenShown(form, close);
    EXPECT_NE(Run(call), "-1") << call;
  }

  Run(kNewPanel);
  driver_->WhenShown("TfmDesign", close);
  QTest::keyClick(&Panel(), Qt::Key_F9);
  driver_->WhenShown("QFileDialog", close);
  Click(Panel(), "btnExportData");
  // Opening and closing these windows must not print anything by itself.
  EXPECT_THAT(PrintedFiles(), IsEmpty());
}

TEST_F(PanelWindowTest, LeavesTheKeysToAWindowThatBlocksIt) {
  Run(kNewPanel);
  // F7 has to be without effect on the panel, and Escape has to close the window that received it,
  // not the page behind it.
  const auto pressKeys = [](QWidget& window) {
    QTest::keyClick(&window, Qt::Key_F7);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
  };
  driver_->WhenShown("QMessageBox", pressKeys);
  Run("panel.AboutBox()");
  driver_->WhenShown("TfmPrintDialog", pressKeys);
  Run("w.Print()");
  // The open list of a combo box is a window too, and the keys pressed in it belong to it.
  auto& styles = Find<QComboBox>(Panel(), "cbStyle");
  styles.showPopup();
  pressKeys(*styles.view());
  EXPECT_THAT(PrintedFiles(), IsEmpty());
  EXPECT_FALSE(page_.IsClosed());

  // The page's own window blocks nothing by being modal.
  page_.Window()->hide();
  // Qt applies a changed modality only when the window is shown the next time, hence the hiding
  // before and the showing after.
  page_.Window()->setWindowModality(Qt::ApplicationModal);
  page_.Window()->show();
  QTest::keyClick(page_.Window(), Qt::Key_F7);
  EXPECT_EQ(PrintedFiles().size(), 1u);
}

TEST_F(PanelWindowTest, ClosingThePageClosesThePreviewOfTheWriter) {
  Run(kNewPanel);
  driver_->WhenShown("TfmPreview", [&](QWidget&) {
    Run("w.EndReport()");  // Gives up the engine that is showing the preview.
    // The open preview belongs to the writer, so the panel does not count itself as busy.
    EXPECT_EQ(Run("panel.GetCanCloseSelf()"), "0");
  });
  EXPECT_EQ(Run("w.Preview()"), "1000");
}

TEST_F(PanelWindowTest, APageCannotChangeTheBillOrStyleUnderTheDesigner) {
  // The scripts run inside the handler, while w.Design() below has not returned yet.
  driver_->WhenShown("TfmDesign", [&](QWidget& designer) {
    EXPECT_THAT(FailureOfScript("w.Print()"), HasSubstr("上一个操作尚未结束"));
    // These calls would change the bill or the style being edited. They are refused with a box and
    // do not throw, unlike w.Print() above.
    for (const char* call : {"w.TemplateName = '别的'", "w.StyleIndex = 1",
                             "w.LoadDataFromVorel3('{}', 3)", "w.BeginBatchPrint()"}) {
      driver_->WhenShown("QMessageBox", [](QWidget& box) {
        EXPECT_THAT(TextOf(box, "qt_msgbox_label"), HasSubstr("上一个操作尚未结束"));
        box.close();
      });
      Run(call);
    }
    // Neither assignment has had an effect: the template and the style number are those from
    // before.
    EXPECT_EQ(Run("[w.TemplateName, w.StyleIndex]"), "销售单.qvk,0");
    designer.close();
  });
  Run("w.Design()");
}

TEST_F(PanelWindowTest, OffersTheStylesAndObeysTheSettings) {
  Run("style('别的', [['第二种'], ['#品名']]); w.AllowExport = false");
  // Gives the template 销售单 a second style, number 1, with the contents of 别的. The comma in the
  // style's name checks that the name stays in one piece in the list.
  RunSql(
      "INSERT INTO printmode SELECT a.ID, a.FNames, b.FStream, '针式, 三联', 1"
      " FROM printqvk a, printqvk b WHERE a.FNames LIKE '销售单%' AND b.FNames LIKE '别的%'");
  Run(kNewPanel);
  EXPECT_EQ(Find<QComboBox>(Panel(), "cbStyle").count(), 2);
  // AllowExport was switched off in the writer before the panel existed, and the panel follows it.
  EXPECT_FALSE(Find(Panel(), "btnExportData").isEnabled());
  Choose(Panel(), "cbStyle", Find<QComboBox>(Panel(), "cbStyle").itemText(1));
  Click(Panel(), "btnPrint");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"第二种\n货1\n"}}));
  EXPECT_THAT(TextOf(Panel(), "cbStyle"), HasSubstr("针式, 三联"));
  // The style chosen in the panel is kept for the template, so the writer finds it when the
  // template is named again.
  EXPECT_EQ(Run("w.TemplateName = '销售单'; w.StyleIndex"), "1");
  EXPECT_EQ(Run("w.StyleIndex = 0; w.PrintWithoutDialog()"), "1000");

  driver_->WhenShown("QMessageBox", [&](QWidget& box) {
    EXPECT_THAT(TextOf(box, "qt_msgbox_label"),
                AllOf(HasSubstr(TextOf(Panel(), "lbVersion")), HasSubstr("Pressel所在目录")));
    // Escape has to close this box alone; the check after the click makes sure that the page
    // stayed open.
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  Click(Panel(), "lbVersion");
  EXPECT_FALSE(page_.IsClosed());
}

// With styles 0 and 5 only, the second row stands for style 5.
TEST_F(PanelWindowTest, ShowsAndChoosesAStyleByItsOwnNumber) {
  Run("style('别的', [['第六种'], ['#品名']])");
  // Adds style 5 without the numbers between, and makes it the one that the template starts with.
  RunSql(
      "INSERT INTO printmode SELECT a.ID, a.FNames, b.FStream, '六', 5"
      " FROM printqvk a, printqvk b WHERE a.FNames LIKE '销售单%' AND b.FNames LIKE '别的%';"
      "UPDATE printqvk SET FSetId = 5 WHERE FNames LIKE '销售单%'");
  Run(kNewPanel);
  auto& styles = Find<QComboBox>(Panel(), "cbStyle");
  // Entries count from 1, so style 5 is shown as 6, although it is in the second row.
  EXPECT_EQ(styles.currentText(), "6:六");
  Choose(Panel(), "cbStyle", styles.itemText(0));
  EXPECT_EQ(Run("w.TemplateName = '销售单'; w.StyleIndex"), "0");
  // The row is 1 but the style is 5: taking the row for the number would not find the style that
  // is printed below.
  Choose(Panel(), "cbStyle", styles.itemText(1));
  Click(Panel(), "btnPrint");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"第六种\n货1\n"}}));
}

TEST_F(PanelWindowTest, ListsTheStylesOfTheTemplateThatItWillPrint) {
  Run("style('别的', [['第二种'], ['#品名']])");
  RunSql(
      "INSERT INTO printmode SELECT ID, FNames, FStream, '针式', 1 FROM printqvk"
      " WHERE FNames LIKE '销售单%'");
  Run(kNewPanel);
  auto& styles = Find<QComboBox>(Panel(), "cbStyle");
  ASSERT_EQ(styles.count(), 2);
  Choose(Panel(), "cbStyle", styles.itemText(1));

  // The packets come with the template 别的, which has a single style. The list has to shrink to it,
  // although its second entry was chosen before.
  Run(kPacketFunction +
      "panel.PrintReport(packet('单据编号', 'P1'), packet('品名', '包裹'), '别的')");
  EXPECT_EQ(styles.count(), 1);
  QTest::keyClick(&Panel(), Qt::Key_F7);
  // The new bill belongs to 销售单 again, and quick printing brings back that template with its two
  // styles.
  Run("bill('A2', ['货2']); panel.QuickPosPrint()");
  EXPECT_EQ(styles.count(), 2);
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"第二种\n包裹\n"}, {"A2\n货2\n"}}));
}

TEST_F(PanelWindowTest, PrintsPacketsThatWereHandedOver) {
  Run(kNewPanel);
  EXPECT_EQ(Run(kPacketFunction + R"(
                   style("包", [["@单据编号"], ["#品名"]]);
                   panel.PrintReport(packet("单据编号", "P1"), packet("品名", "包裹"), "包"))"),
            "0");
  // PrintReport only hands the data over; the printing waits for the button.
  EXPECT_THAT(PrintedFiles(), IsEmpty());
  Click(Panel(), "btnPrint");
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"P1\n包裹\n"}}));
}

// Drops its control, as a browser does, the moment that the page is closed.
class HastySite final : public Uncounted<IClientSite>, public Uncounted<IPageWindow> {
 public:
  uintptr_t GetParentWindow() override { return 0; }
  Status QueryService(const Guid&, const Guid& id, void** object) override {
    // The panel asks its site for the page's window and gets this same object, so closing the page
    // ends in Close() below.
    return Uncounted<IPageWindow>::QueryInterface(id, object);
  }
  Status ExecScript(const char16_t*, const char16_t*) override { return Close(); }
  Status Close() override {
    // Releases the panel while the panel's own call to Close() is still running.
    control = {};
    return kOk;
  }

  Ref<IControl> control;
};

TEST_F(PanelWindowTest, MayBeReleasedFromInsideItsOwnButton) {
  const ControlLibrary library;
  HastySite site;
  site.control = library.Create<IControl>(kOCXReportClassId);
  site.control->SetClientSite(&site);
  // The site names no parent window, so the panel is looked up among the top-level ones.
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto found = std::ranges::find(windows, "TfmOCXReport", &QWidget::objectName);
  ASSERT_NE(found, windows.end());
  // Becomes null when the widget is destroyed, which makes the deletion visible below.
  const QPointer<QWidget> panel = *found;

  Click(*panel, "btnClose");
  EXPECT_FALSE(site.control);
  // A widget cannot be deleted inside its own button's click, so its deletion is deferred. No
  // event loop runs here, and the pending deletion has to be carried out by hand.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(panel);
  QLineEdit other;
  // The hot keys have to go with the panel: one left behind would print here, or call into an
  // object that is gone.
  QTest::keyClick(&other, Qt::Key_F7);
  EXPECT_THAT(PrintedFiles(), IsEmpty());
}

}  // namespace
}  // namespace pq::test
