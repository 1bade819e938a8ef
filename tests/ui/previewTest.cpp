/*
 * Runs the preview window under scripted clicks and keys, and checks what it shows, which controls
 * it enables and which page texts come out as print jobs. A script is registered under the form's
 * name before the call that opens the window, and runs when that window appears. The cells shown
 * are read from the viewer's model, the output from the jobs printed so far, so a test can compare
 * the screen with the paper. Most tests share a fixture with a bill of five rows in two stored
 * styles. Two build an engine of their own, for a real mouse and for pages made without a style.
 */
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "base/pqUtils.h"
#include "engine/testReport.h"
#include "foundation/vlIni.h"
#include "platform/files/files.h"
#include "support/formDriver.h"
#include "support/reportHost.h"
#include "support/virtualDisplay.h"
#include "ui/preview/fuPreview.h"
#include "ui/widgets/pqViewer.h"
#include "ui/windows.h"

namespace pq {
namespace {

using namespace test;
using pqEditor::TpqViewer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The texts of the pages of all jobs so far.
Strings PrintedPages() {
  // Job borders are lost here: a job of one page followed by one of five reads as six pages in
  // print order.
  Strings pages;
  for (const Strings& job : PrintedTexts()) pages.insert(pages.end(), job.begin(), job.end());
  return pages;
}

// The cast to a reference throws std::bad_cast if the widget named "viewer" is of another type, so
// a wrong form ends the test with an exception instead of a null pointer.
TpqViewer& ViewerOf(QWidget& form) { return dynamic_cast<TpqViewer&>(Find(form, "viewer")); }

CellTexts Shown(QWidget& form) { return TextsOf(ViewerOf(form).Model()); }

bool IsEnabled(QWidget& form, const char* control) { return Find(form, control).isEnabled(); }

// Both go through the window, which decides who gets them.
void Press(QWidget& form, Qt::Key key) { QTest::keyClick(form.window()->windowHandle(), key); }

// A point 20 to the right of and 5 below the corner of the top left cell. It is mapped to the
// window's coordinates because the mouse events are sent to the window and not to the viewer.
QPoint InFirstCell(QWidget& form) {
  const Rect& cell = ViewerOf(form).Model().GetCellAt(0, 0).CellRect();
  return ViewerOf(form).mapTo(form.window(), QPoint(cell.left + 20, cell.top + 5));
}

// Leaves the edit open.
void Correct(QWidget& form, const QString& text) {
  // The double click opens the edit, whose memo then exists under the name "MyMemo". The caller
  // must have switched editing on with btnCanEdit, and the page shown must have a cell at row 0,
  // column 0.
  QTest::mouseDClick(form.window()->windowHandle(), Qt::LeftButton, {}, InFirstCell(form));
  Enter(form, "MyMemo", text);
}

// A bill of five pages, r1 to r5, whose second style puts three rows on a page.
class Preview : public testing::Test {
 protected:
  Preview() {
    engine.Template().Print.FixLineCount = 3;
    // The stream has to be taken while the count is still 3. The count then goes back to 1 for
    // style 0, so the same five rows give five pages there and two pages, r1 to r3 and r4 to r5,
    // in style 1.
    const Bytes compact = engine.Template().SaveToStream();
    engine.Template().Print.FixLineCount = 1;
    engine.SaveStyle(0, "基本样式"_t);
    engine.GetTemplateStore().SaveStyle(engine.TemplateName(), 1, "紧凑"_t, compact);
    engine.SetStyleIndex(0);
    engine.SetWindows(&ui::Windows());
    // Without the dialog a print button prints at once. The test of the print dialog turns it on
    // again.
    engine.ShowPrintDialog = false;
  }

  // Leaves the window with Escape after `script`.
  void WhenPreviewed(FormDriver::Script script) {
    // The script is moved into the closure, since it runs after this function has returned.
    user.WhenShown("TfmPreview", [play = std::move(script)](QWidget& form) {
      play(form);
      // A script may leave another window in front. The activation takes effect through the event
      // loop, so the events are processed before Escape is sent.
      form.activateWindow();
      QApplication::processEvents();
      Press(form, Qt::Key_Escape);
    });
  }
  void InPreview(FormDriver::Script script) {
    // Registering comes first: the script has to be waiting when Preview opens the window.
    WhenPreviewed(std::move(script));
    engine.Preview();
  }

  FormDriver user;
  TestReport engine{{{"#品名"}}, NumberedRows(5)};
};

TEST_F(Preview, TurnsPages) {
  InPreview([](QWidget& form) {
    // The steps build on each other, starting from page 1: next to 2, end to 5, back to 4, first
    // to 1, next to 2. Both ends of the bill are thus reached and left again.
    const struct {
      const char* button;
      std::string page;
    } steps[] = {
        {"btnNext", "2"}, {"btnEnd", "5"}, {"btnPrior", "4"}, {"btnFirst", "1"}, {"btnNext", "2"}};
    for (const auto& step : steps) {
      Click(form, step.button);
      EXPECT_EQ(TextOf(form, "lbPageNumber"), "5页中的第" + step.page + "页");
      EXPECT_EQ(Shown(form), CellTexts{{"r" + step.page}});
      // The two lines differ on purpose in their operator. Off page 1 both backward buttons must
      // be enabled; on page 5 both forward buttons must be disabled, as one enabled button would
      // make the "or" true.
      EXPECT_EQ(IsEnabled(form, "btnFirst") && IsEnabled(form, "btnPrior"), step.page != "1");
      EXPECT_EQ(IsEnabled(form, "btnNext") || IsEnabled(form, "btnEnd"), step.page != "5");
    }
  });
}

TEST_F(Preview, ZoomsAndScrolls) {
  InPreview([](QWidget& form) {
    TpqViewer& viewer = ViewerOf(form);
    auto& box = Find<QScrollArea>(form, "sbMain");
    // With editing not switched on, a click on the page changes the scale, here to 50%.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, InFirstCell(form));
    EXPECT_EQ(TextOf(form, "cbScale"), "50%");
    Click(form, "btnNext");
    // The widths follow the scale: 397 at 50% and 1588, four times as much, at 200%.
    EXPECT_EQ(viewer.width(), 397);
    EXPECT_NEAR(viewer.geometry().center().x(), box.viewport()->width() / 2, 2);

    Choose(form, "cbScale", "200%");
    EXPECT_EQ(viewer.width(), 1588);
    QScrollBar& bar = *box.verticalScrollBar();
    // The range of the scroll bar follows the new size of the page through the event loop. Until
    // it has grown there is nothing to scroll, and the keys below would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.maximum() > 0; }));
    Press(form, Qt::Key_Down);
    EXPECT_EQ(bar.value(), 37);
    Press(form, Qt::Key_End);
    EXPECT_EQ(bar.value(), bar.maximum());
  });
}

TEST_F(Preview, ACorrectionReachesThePaperAndStays) {
  InPreview([](QWidget& form) {
    Click(form, "btnCanEdit");
    Correct(form, "不忘");
    // Turning the page with the edit still open must keep the text, which is there again on the
    // way back.
    Click(form, "btnNext");
    Click(form, "btnPrior");
    EXPECT_EQ(Shown(form), CellTexts{{"不忘"}});
    Click(form, "btnNext");
    Correct(form, "六角螺栓");
    // Here the edit is still open when the page is printed, so its text has to be taken over
    // before the job is made.
    Click(form, "btnPrintCurrent");
    EXPECT_EQ(Shown(form), CellTexts{{"六角螺栓"}});

    Click(form, "btnNext");
    Correct(form, "垫片");
    // With an edit open, Escape leaves the window standing. The text typed is not lost by it: it
    // is shown and printed below.
    Press(form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    Click(form, "btnCanEdit");
    Choose(form, "cbScale", "150%");
    Click(form, "btnPrint");
    EXPECT_EQ(Shown(form), CellTexts{{"垫片"}});
    EXPECT_EQ(TextOf(form, "cbScale"), "150%");
  });
  // The first text is the job of the current page alone. The five after it are the whole bill,
  // with three corrected pages and r4 and r5 as they were.
  EXPECT_THAT(PrintedPages(),
              ElementsAre("六角螺栓\n", "不忘\n", "六角螺栓\n", "垫片\n", "r4\n", "r5\n"));
}

TEST_F(Preview, ThePrintDialogDecidesWhatIsPrinted) {
  engine.ShowPrintDialog = true;
  InPreview([&](QWidget& form) {
    // The dialog opens inside the click on btnPrint, so its script must be registered before that
    // click. The same holds for the second dialog below.
    user.WhenShown("TfmPrintDialog", [](QWidget& dialog) { Click(dialog, "btnCancel"); });
    Click(form, "btnPrint");
    EXPECT_THAT(PrintedPages(), IsEmpty());

    user.WhenShown("TfmPrintDialog", [](QWidget& dialog) {
      Enter(dialog, "edtPages", "2,4-5");
      Enter(dialog, "CopiesEdit", "2");
      Choose(dialog, "cmbScalePapers", "A5 148");
      Click(dialog, "btnOK");
    });
    Click(form, "btnPrint");
    // Printing leaves the preview on its first page. The width of 794 is twice the 397 of the 50%
    // scale, so the A5 paper chosen in the dialog has not shrunk the page on screen.
    EXPECT_EQ(Shown(form), CellTexts{{"r1"}});
    EXPECT_EQ(ViewerOf(form).width(), 794);
  });
  // Pages "2,4-5" in two copies come out as complete sets, 2, 4, 5 and again 2, 4, 5, not as pairs
  // of the same page.
  EXPECT_THAT(PrintedPages(), ElementsAre("r2\n", "r4\n", "r5\n", "r2\n", "r4\n", "r5\n"));
}

// With a real mouse on OK. The counter of prints, which a limit reads, grows only by what printed.
TEST(PrintDialog, StaysOpenForAChoiceOfNoPage) {
  StartVirtualDisplay();
  StartWindowManager();
  FormDriver user;
  TestReport engine{{{"#品名"}}, NumberedRows(5)};
  engine.Template().Print.FixLineCount = 1;
  engine.SaveStyle(0, "基本样式"_t);
  engine.SetWindows(&ui::Windows());
  engine.ShowPrintDialog = true;
  user.WhenShown("TfmPrintDialog", [&](QWidget& dialog) {
    const struct {
      const char* pages;
      // Each pair leaves none of the five pages: 9 lies past the end, 4-2 runs backwards, and 1
      // and 3 are not even.
      const char* subset;
    } choices[] = {{"9", "全部页"}, {"4-2", "全部页"}, {"1", "偶数页"}, {"1,3-3", "偶数页"}};
    for (const auto& choice : choices) {
      SCOPED_TRACE(choice.pages);
      Enter(dialog, "edtPages", choice.pages);
      Click(dialog, "rbdPrintPapges");
      Choose(dialog, "cboPageSubset", choice.subset);
      ClickWithMouse(dialog, "btnOK");
      // The assertion returns from the script, so that no further input goes to a dialog that has
      // closed.
      ASSERT_TRUE(dialog.isVisible());
    }
    EXPECT_THAT(user.desktop.Messages(), testing::Each("所选的页码中没有这张单据的页（共 5 页）"));
    EXPECT_EQ(user.desktop.Messages().size(), std::size(choices));
    // The subset of even pages is still chosen from the last round. Of 2-9 the pages 2 and 4
    // remain, and two copies give r2, r4, r2, r4.
    Enter(dialog, "edtPages", "2-9");
    Enter(dialog, "CopiesEdit", "2");
    ClickWithMouse(dialog, "btnOK");
  });
  // The counter does not belong to this engine, so the difference to an earlier reading is
  // checked. The four refused choices must add nothing to it.
  const int before = pqEngine::GetPrintTimes();
  engine.Print();
  EXPECT_THAT(PrintedPages(), ElementsAre("r2\n", "r4\n", "r2\n", "r4\n"));
  EXPECT_EQ(pqEngine::GetPrintTimes() - before, 2);
}

TEST_F(Preview, PrintsThePagesThatTheHostBuilt) {
  pqEngine::TpqEngine host;
  host.SetWindows(&ui::Windows());
  host.ShowPrintDialog = false;
  host.BeginContent();
  for (const char* text : {"首页", "次页"}) {
    // The host writes its lines straight into the content and closes each page with NextPage, so
    // no style is involved and the window has no style box.
    AddLines(host.Content(), {{text}});
    host.NextPage();
  }
  // InPreview would open the fixture's own engine, so the script is registered alone and the host
  // opens the window.
  WhenPreviewed([](QWidget& form) {
    EXPECT_EQ(form.findChild<QWidget*>("cbStyle"), nullptr);
    Click(form, "btnPrint");
  });
  host.PreviewContent();
  EXPECT_THAT(PrintedPages(), ElementsAre("首页\n", "次页\n"));
}

TEST_F(Preview, AnotherStyleBringsItsOwnPagesAndEndsTheEdit) {
  InPreview([](QWidget& form) {
    Click(form, "btnEnd");
    Click(form, "btnCanEdit");
    Correct(form, "未完");
    // The box counts styles from 1 and the engine from 0, so "2:紧凑" is index 1. The switch happens
    // on page 5 with an edit open; the new style starts on its first page, and "未完" must not turn
    // up on paper.
    Choose(form, "cbStyle", "2:紧凑");
    EXPECT_FALSE(ViewerOf(form).IsEditing());
    EXPECT_EQ(TextOf(form, "lbPageNumber"), "2页中的第1页");
    Click(form, "btnPrint");
  });
  EXPECT_EQ(engine.GetStyleIndex(), 1);
  EXPECT_THAT(PrintedPages(), ElementsAre("r1\nr2\nr3\n", "r4\nr5\n"));
}

TEST_F(Preview, ObeysTheSettingsAndThePrintLimit) {
  pqUtils::SetConfig("AllowExport"_t, "no"_t);
  pqUtils::SetConfig("AllowPreviewEdit"_t, "No"_t);
  // The first print leaves one of the two allowed, so the buttons stay enabled. The second uses up
  // the limit.
  pqEngine::SetPrintTimesLimit(2);
  InPreview([](QWidget& form) {
    Choose(form, "cbScale", "150%");
    Click(form, "btnPrintCurrent");
    // Printing the current page puts the scale back to 100%.
    EXPECT_EQ(TextOf(form, "cbScale"), "100%");
    EXPECT_TRUE(IsEnabled(form, "btnPrint"));
    Click(form, "btnPrintCurrent");
    for (const char* name :
         {"btnPrint", "btnPrintCurrent", "btnExportExcel", "btnCanEdit", "viewer"}) {
      EXPECT_FALSE(IsEnabled(form, name)) << name;
    }
  });

  // The limit stays used up, so this second window opens with btnPrintCurrent already disabled.
  pqEngine::SetPrintButtonVisible(false);
  InPreview([](QWidget& form) {
    EXPECT_FALSE(Find(form, "btnPrint").isVisible());
    EXPECT_FALSE(IsEnabled(form, "btnPrintCurrent"));
  });
}

TEST_F(Preview, ALostPageIsReportedAndNoOtherStandsInForIt) {
  vlIni::Ini().WriteInteger(vlIni::ReportSection(), "CachePageCount"_t, 4);
  InPreview([&](QWidget& form) {
    // The file goes after the pages were built and before page 5 is first shown, so the window has
    // to cope with a page it still counts but cannot read.
    files::Remove(engine.Content().PageFileName(5));
    Click(form, "btnEnd");
    EXPECT_THAT(user.desktop.Messages(), ElementsAre(HasSubstr("第 5 页不能显示")));
    // An empty view is expected here: the cells of the page shown before would pass for page 5.
    EXPECT_THAT(Shown(form), IsEmpty());
    EXPECT_FALSE(IsEnabled(form, "btnPrintCurrent"));

    // The window did move to page 5, so one step back is page 4, which can be shown and printed
    // again.
    Click(form, "btnPrior");
    Click(form, "btnPrint");
    EXPECT_THAT(user.desktop.Messages(),
                ElementsAre(HasSubstr("第 5 页不能显示"), HasSubstr("打印页面5出错")));
    EXPECT_EQ(Shown(form), CellTexts{{"r4"}});
    EXPECT_TRUE(IsEnabled(form, "btnPrintCurrent"));
  });
  // The job fails as a whole: pages 1 to 4 are readable but do not go to paper without page 5.
  EXPECT_THAT(PrintedPages(), IsEmpty());
}

TEST_F(Preview, EmbeddedItLetsGoOfItsCellsWhenItIsHidden) {
  QWidget designer;
  // The layout makes the form a child of the designer, which deletes it. The callback hides the
  // form and leaves it alive, so it can be filled and shown again below.
  auto* form = new fuPreview::TfmPreview(engine, [&] { Find(designer, "TfmPreview").hide(); });
  (new QVBoxLayout(&designer))->addWidget(form);
  designer.resize(900, 600);
  engine.PreparePreview();
  form->ShowPages();
  designer.show();
  Click(*form, "btnCanEdit");
  Correct(*form, "x");
  Click(*form, "tbDesign");
  EXPECT_FALSE(ViewerOf(*form).IsEditing());

  // The new pages replace the cells that the edit was open on. That is why the edit must have
  // ended when the form was hidden.
  engine.SetDetailData(Packet(NumberedRows(1)));
  engine.PreparePreview();
  form->ShowPages();
  form->show();
  EXPECT_EQ(TextOf(*form, "lbPageNumber"), "1页中的第1页");
  EXPECT_EQ(Shown(*form), CellTexts{{"r1"}});
}

}  // namespace
}  // namespace pq
