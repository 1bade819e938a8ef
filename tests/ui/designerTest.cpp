/*
 * Operates the designer's whole window and checks the stored style, the printed PDF and the
 * messages that were shown. The Designer fixture queues a script for the form and then calls the
 * engine's Design, which returns once the form is closed, so each script ends by closing it.
 * Answers to questions and scripts for further dialogs are queued before the key or click that
 * brings them up. The fixture's tests send events through QTest; the DesignerOnScreen tests use a
 * virtual display with its own mouse and keyboard.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <random>

#include "base/pqUtils.h"
#include "engine/testReport.h"
#include "platform/files/files.h"
#include "support/formDriver.h"
#include "support/pdf.h"
#include "support/posLibrary.h"
#include "support/sandbox.h"
#include "support/virtualDisplay.h"
#include "ui/designerGrid.h"
#include "ui/widgets/pqRuler.h"
#include "ui/windows.h"

namespace pq {
namespace {

using namespace test;
using desktop::Answer;
using pqEditor::TpqEditor;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

CellTexts Shown(QWidget& form) { return TextsOf(GridOf(form).Model()); }

// Through the window, as a real key comes: shortcuts see it first.
void Press(QWidget& form, const char* keys) {
  form.activateWindow();
  // Activation arrives as an event. Until it is handled the window is not active, and its
  // shortcuts would miss the key.
  QApplication::processEvents();
  const QKeyCombination key = QKeySequence(keys)[0];
  QTest::keyClick(form.windowHandle(), key.key(), key.keyboardModifiers());
}

// With `from` equal to `to` this is a plain click.
void Drag(QWidget& form, QPoint from, QPoint to) {
  QTest::mousePress(&GridOf(form), Qt::LeftButton, {}, from);
  QTest::mouseMove(&GridOf(form), to);
  QTest::mouseRelease(&GridOf(form), Qt::LeftButton, {}, to);
}

void ClickCell(QWidget& form, int line, int column) {
  QTest::mouseClick(&GridOf(form), Qt::LeftButton, {}, MiddleOf(form, line, column));
}

// Leaves the edit open.
void TypeInto(QWidget& form, int line, int column, const QString& text) {
  ClickCell(form, line, column);
  Press(form, "Return");
  Enter(form, "MyMemo", text);
}

class Designer : public testing::Test {
 protected:
  Designer() {
    engine.Template().Print.FixLineCount = 2;
    // Stores the template after the change above, because the designer works on the stored style.
    engine.SaveStyle(0, {});
    engine.SetWindows(&ui::Windows());
    engine.ShowPrintDialog = false;
  }

  void Design(FormDriver::Script script) {
    // Capturing by reference is enough here: Design runs the script before it returns.
    user.WhenShown("TfmDesign", [&](QWidget& form) {
      form.resize(1280, 760);
      script(form);
    });
    engine.Design();
  }

  void CloseWithoutSaving(QWidget& form) {
    // Queued first, because the question comes up while the key is being handled.
    user.desktop.WillAnswer(Answer::kNo);
    Press(form, "Ctrl+E");
  }

  // The next dialog of that class is filled in and confirmed.
  void Confirm(const char* className, FormDriver::Script script, const char* ok = "btnOk") {
    // Copies its arguments, since the dialog is opened only after this function has returned.
    user.WhenShown(className, [=](QWidget& form) {
      script(form);
      Click(form, ok);
    });
  }

  void PickField(QWidget& form, int line, int column, const QString& field,
                 std::vector<const char*> choices) {
    ClickCell(form, line, column);
    // Captures by reference, unlike Confirm itself. This holds only because Ctrl+F below opens the
    // dialog and comes back when it is closed, while `field` and `choices` still exist.
    Confirm("TfmSelectField", [&](QWidget& dialog) {
      // The choices come before the field, which is looked up in the list as they leave it.
      for (const char* choice : choices) Click(dialog, choice);
      Choose(dialog, "lbFieldList", field);
    });
    Press(form, "Ctrl+F");
  }

  FormDriver user;
  TestReport engine{{{"标题", "@单据编号"}, {"#品名", "#金额"}}, NumberedRows(2)};
};

TEST_F(Designer, ANewUserDesignsSavesAndPrintsABill) {
  Design([&](QWidget& form) {
    Confirm("TfmNewTable", [](QWidget& dialog) {
      Enter(dialog, "edRow", "4");
      Enter(dialog, "edCol", "2");
    });
    user.desktop.WillAnswer(Answer::kYes);
    Press(form, "Ctrl+N");

    Drag(form, MiddleOf(form, 0, 0), MiddleOf(form, 0, 1));
    Click(form, "btnMergeCell");
    Click(form, "btnCenterAlign");
    Choose(form, "cbFontSize", "18");
    Confirm("TfmSetBorder", [](QWidget& dialog) { Click(dialog, "btnNone"); });
    Click(form, "btnCellBorderLine");
    TypeInto(form, 0, 0, "送货单");

    PickField(form, 1, 0, "单据编号", {"rgFieldType0"});
    PickField(form, 2, 0, "品名", {});
    PickField(form, 2, 1, "金额", {});
    PickField(form, 3, 1, "金额", {"rgValueType3"});
    TypeInto(form, 3, 0, "合计");

    Confirm(
        "TfmPageSetup",
        [](QWidget& dialog) {
          Choose(dialog, "cmbPaperNames", "A5");
          Click(dialog, "rdbLandscape");
        },
        "btnOK");
    user.desktop.WillAnswer(Answer::kYes);
    Press(form, "Ctrl+G");

    ClickCell(form, 3, 0);
    // An edit made only to be undone. The first Ctrl+Z brings the deleted line back, the second
    // takes back the page setup, so the panel says portrait. Ctrl+Y repeats the page setup alone,
    // and the total line stays for the print below.
    Press(form, "Ctrl+Alt+D");
    for (const char* keys : {"Ctrl+Z", "Ctrl+Z"}) Press(form, keys);
    EXPECT_EQ(TextOf(form, "Panel2"), "【纵向】");
    Press(form, "Ctrl+Y");
    EXPECT_EQ(TextOf(form, "Panel2"), "【横向】");

    Confirm("TfmSave", [](QWidget& dialog) { Enter(dialog, "Edt_type", "送货"); });
    Click(form, "btnSaveAs");
    EXPECT_THAT(form.windowTitle().toStdString(), HasSubstr("当前报表名称:[单据02.QVK]"));
    // No answer is queued: after saving there is nothing to ask about.
    Press(form, "Ctrl+E");
  });

  // A second session, so that what is shown and printed comes from the stored style and not from
  // the form that made it.
  Design([&](QWidget& form) {
    EXPECT_EQ(TextOf(form, "cbStyle"), "2:送货");
    ClickCell(form, 0, 0);
    EXPECT_EQ(TextOf(form, "cbFontSize"), "18");
    Screenshot(form, "TfmDesign-bill");
    Click(form, "btnPrint");
    Click(form, "btnClose");
  });

  // One for the new table and one for the page setup, the two that were answered with yes.
  EXPECT_EQ(user.desktop.Messages().size(), 2);
  const Path pdf = PrintFolder() / files::List(PrintFolder()).at(0);
  // The last line is the sum of the two rows, 1 + 2.
  EXPECT_THAT(PdfPageTexts(pdf), ElementsAre("送货单\nB1\nr1 1\nr2 2\n合计 3\n"));
  // Sizes are in tenths of a millimetre: A5 lying on its side is 210 by 148 mm.
  EXPECT_NEAR(PdfPageSizes(pdf).at(0).width, 2100, 2);
  EXPECT_NEAR(PdfPageSizes(pdf).at(0).height, 1480, 2);

  // The title stands unframed in the middle, above a table that reaches from margin to margin.
  const GreyImage page = RenderPdfPage(pdf);
  // The strip above the table holds the title only. A frame left around the merged cell would
  // widen the ink and spoil the width below.
  const Rect title = page.InkBounds({0, 0, page.size.width, 98});
  EXPECT_NEAR((title.left + title.right) / 2, page.size.width / 2, 4);
  // Three characters of 18 points; at 96 dots per inch each is 18 * 96 / 72 = 24 pixels wide.
  EXPECT_NEAR(title.Width(), 3 * 24, 6);
  EXPECT_NEAR(page.InkBounds().left, 76, 2);
  EXPECT_NEAR(page.InkBounds().right, page.size.width - 76, 2);
}

TEST_F(Designer, UndoAfterRandomCommandsRestoresTheSavedStyle) {
  Design([&](QWidget& form) {
    TpqEditor& grid = GridOf(form);
    pqModel::TpqModel& model = grid.Model();
    // Seeded with the default, so each run makes the same sequence and a failure can be repeated.
    std::mt19937 random;
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    // Points from 76 to 335 across and from 76 to 135 down.
    const auto anyPoint = [&] { return QPoint(76 + below(260), 76 + below(60)); };
    const auto repeat = [&](const char* name) {
      // Asks again before each trigger whether the action is enabled, and so runs to the end of
      // the undo or redo steps.
      for (auto& action = Find<QAction>(form, name); action.isEnabled();) action.trigger();
    };
    std::vector<std::function<void()>> commands = {
        [&] { grid.HSplitCell(2 + below(2)); },
        [&] { grid.VSplitCell(2 + below(3)); },
        [&] { grid.FitToPaper(pqEditor::Ask::kNo); },
        [&] { grid.SetPadding(below(6), below(6)); },
        [&] { grid.SetCharacterExtra(below(20)); },
        [&] { grid.SetColors(Color::Rgb(below(256), 0, 0), kWhite); },
        [&] { Choose(form, "cbFontSize", "16"); },
        [&] { Click(form, "btnRightAlign"); },
        [&] { Click(form, "btnCellWrap"); },
        [&] { Drag(form, anyPoint(), anyPoint()); },
        [&] {
          grid.BeginCellEdit(grid.FirstSelected());
          // The edit may not open, for instance when nothing suitable is selected; then there is
          // no field to type into.
          if (grid.IsEditing()) Type(Find(form, "MyMemo"), "很长的品名和规格型号");
        }};
    // acMergeCell stands here twice to be drawn twice as often as the others.
    for (const char* name : {"acAddLine", "acInsertLine", "acDeleteLine", "acAddCell",
                             "acInsertCell", "acDeleteCell", "acMergeCell", "acMergeCell",
                             "acIncLineHeight", "acAvgWidth", "acAvgHeight", "acCut", "acPaste"}) {
      // `name` is copied because the loop variable changes before the command runs.
      commands.push_back([&, name] { Find<QAction>(form, name).trigger(); });
    }

    const Bytes saved = model.SaveToStream();
    // Stops at the first failure, since the next round would start from a style that is already
    // wrong.
    for (int round = 0; round < 60 && !HasFailure(); ++round) {
      SCOPED_TRACE(round);
      // Nine steps make at most 18 undo steps. With more than 20 the oldest would be gone, and
      // undoing could no longer reach the saved style.
      for (int step = 0; step < 9; ++step) {  // With its drag, at most two of the 20 undo steps.
        const QPoint start = anyPoint();
        // About half of the drags end where they start and select by a click.
        Drag(form, start, below(2) ? start : anyPoint());
        commands[below(commands.size())]();
      }
      // Closes an edit that a command left open, so that its text is among the steps to undo and
      // in the texts compared after redoing.
      grid.CommitEdit();
      const CellTexts edited = Shown(form);
      repeat("acUndo");
      // Undoing is held to the exact bytes, redoing below to the texts of the cells.
      EXPECT_TRUE(model.SaveToStream() == saved);
      repeat("acRedo");
      EXPECT_EQ(Shown(form), edited);
      // Loads the stored style again, so that the next round can be compared with the same bytes.
      Trigger(form, "acRefresh");
    }
    Press(form, "Ctrl+E");
  });
}

// With a real mouse and real keys. What prints is the style as it is stored and loaded again.
TEST(DesignerOnScreen, ShowsALineAddedBelowAWrappedOneAsHighAsItPrints) {
  StartVirtualDisplay();
  StartWindowManager();
  FormDriver user;
  TestReport engine{{{"标题"}, {"#品名"}, {"六角螺栓不锈钢垫片深沟球轴承镀锌无缝钢管"}},
                    NumberedRows(1),
                    [](pqModel::TpqTemplate& style) { style.GetCellAt(2, 0).SetWordWrap(true); }};
  engine.SaveStyle(0, {});
  engine.SetWindows(&ui::Windows());
  user.WhenShown("TfmDesign", [&](QWidget& form) {
    form.resize(1280, 760);
    const auto heightOfNewLine = [&] { return GridOf(form).Model().GetLine(3).GetHeight(); };
    // Makes sure that the text really wraps; in a line of normal height the test would prove
    // nothing.
    ASSERT_GT(GridOf(form).Model().GetLine(2).GetHeight(), 30);
    ClickWithMouseAt(GridOf(form), MiddleOf(form, 2, 0));
    PressWithKeyboard(form, "ctrl+alt+a");
    ASSERT_EQ(GridOf(form).Model().LineCount(), 4);
    Screenshot(form, "TfmDesignLineAddedBelowAWrappedOne");

    pqModel::TpqTemplate printed;
    // Saving, loading and laying out anew gives the heights without anything the open grid still
    // remembers.
    printed.LoadFromStream(GridOf(form).Model().SaveToStream());
    printed.Layout();
    const int shown = heightOfNewLine();
    EXPECT_EQ(shown, printed.GetLine(3).GetHeight());
    // The new line must be as high as the plain title line and not take over the height of the
    // wrapped one.
    EXPECT_EQ(shown, GridOf(form).Model().GetLine(0).GetHeight());
    // Redoing builds the line a second time, and that one must get the same height.
    for (const char* keys : {"ctrl+z", "ctrl+y"}) PressWithKeyboard(form, keys);
    EXPECT_EQ(heightOfNewLine(), shown);

    user.desktop.WillAnswer(Answer::kNo);
    PressWithKeyboard(form, "ctrl+e");
  });
  engine.Design();
}

// Opens the menu of the menu bar and chooses `action` there, with the mouse.
void ChooseFromMenu(QWidget& form, const QString& menu, const char* action) {
  auto& bar = Find<QMenuBar>(form, "mmMain");
  // Kept in a variable because `actions()` returns a list by value, and the iterator below points
  // into it.
  const auto titles = bar.actions();
  const auto title = std::ranges::find(titles, menu, &QAction::text);
  ASSERT_NE(title, titles.end()) << menu.toStdString();
  QMenu& opened = *(*title)->menu();
  // A busy machine has been seen to lose the click that opens the menu: click its title again until
  // it opens. A click that comes late and shuts it again is followed by one more.
  for (int click = 0; click < 5 && !opened.isVisible(); ++click) {
    ClickWithMouseAt(bar, bar.actionGeometry(*title).center());
    // The result is dropped because the loop asks again itself. Five clicks of 6 seconds each give
    // the menu half a minute.
    static_cast<void>(QTest::qWaitFor([&] { return opened.isVisible(); }, 6'000));
  }
  // A click where the menu is not yet drawn would miss the action and leave the menu open.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened, 30'000));
  ClickWithMouseAt(opened, opened.actionGeometry(&Find<QAction>(form, action)).center());
  // The menu closes once it has taken the click. A failed ASSERT leaves only this function; the
  // calling test goes on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isVisible(); }, 30'000))
      << "the menu stays open";
}

TEST(DesignerOnScreen, OffersToSaveBeforeTheExchangeOnlyWhatIsChanged) {
  StartVirtualDisplay();
  StartWindowManager();
  FormDriver user;
  TestReport engine{{{"标题"}, {"#品名"}}, NumberedRows(1)};
  engine.SaveStyle(0, {});
  engine.SetWindows(&ui::Windows());
  engine.SetAllowUpDownloadStyle(true);
  user.WhenShown("TfmDesign", [&](QWidget& form) {
    form.resize(1280, 760);
    // Serves the first choice from the menu, when nothing has been changed and no question may
    // come before the exchange.
    user.WhenShown("TfmExchange", [&](QWidget& exchange) {
      EXPECT_THAT(user.desktop.Messages(), Not(Contains(HasSubstr("保存"))));
      // Shown, it is still reading the server's list, and takes no input until it has.
      exchange.hide();
    });
    ChooseFromMenu(form, "文件", "acExchange");
    EXPECT_THAT(user.desktop.Messages(), Not(Contains(HasSubstr("保存")))) << "nothing asks";
    // Messages are only ever added, so the question expected below is counted from here.
    const size_t before = user.desktop.Messages().size();

    ClickWithMouseAt(GridOf(form), MiddleOf(form, 1, 0));
    PressWithKeyboard(form, "ctrl+alt+a");
    ASSERT_EQ(GridOf(form).Model().LineCount(), 3);
    // Cancel must stop the exchange and leave the added line in place.
    user.desktop.WillAnswer(Answer::kCancel);
    ChooseFromMenu(form, "文件", "acExchange");
    ASSERT_EQ(user.desktop.Messages().size(), before + 1);
    EXPECT_THAT(user.desktop.Messages().back(),
                AllOf(HasSubstr("报表已变动，是否保存修改？"), HasSubstr("上传下载样式")));
    EXPECT_EQ(GridOf(form).Model().LineCount(), 3) << "the change stays";

    user.desktop.WillAnswer(Answer::kNo);
    PressWithKeyboard(form, "ctrl+e");
  });
  engine.Design();
}

TEST_F(Designer, UndoAndRedoKeepTheZoom) {
  Design([&](QWidget& form) {
    TypeInto(form, 0, 0, "新标题");
    // Ends the edit, so that its text is a step that Ctrl+Z can take back.
    GridOf(form).CommitEdit();
    Choose(form, "cbScale", "150%");
    // The undo and the redo cancel out, so the new title is there again at the end; the zoom has
    // to survive both.
    for (const char* keys : {"Ctrl+Z", "Ctrl+Y"}) {
      Press(form, keys);
      EXPECT_EQ(GridOf(form).GetScale(), 150) << keys;
      EXPECT_EQ(TextOf(form, "cbScale"), "150%") << keys;
    }
    EXPECT_EQ(Shown(form)[0][0], "新标题");
    CloseWithoutSaving(form);
  });
}

TEST_F(Designer, AsksAboutUnsavedWorkInTheWordsOfWhatFollows) {
  engine.SaveStyle(1, "第二"_t);
  // Back to the first style, so that the designer opens it and the second is there to switch to.
  engine.SetStyleIndex(0);
  Design([&](QWidget& form) {
    user.desktop.WillChoose(Sandbox() / "草稿.QVK");
    // Exports the style before the change, so the file holds another title than the open form. Had
    // the cancelled Ctrl+O loaded it, the check of the first cell would show it.
    Click(form, "btnExportFile");
    TypeInto(form, 0, 0, "草稿");
    GridOf(form).CommitEdit();
    user.desktop.WillAnswer(Answer::kCancel);
    Choose(form, "cbStyle", "2:");
    user.desktop.WillAnswer(Answer::kCancel);
    user.desktop.WillChoose(Sandbox() / "草稿.QVK");
    Press(form, "Ctrl+O");
    EXPECT_EQ(TextOf(form, "cbStyle"), "1:基本样式");
    EXPECT_EQ(Shown(form)[0][0], "草稿");
    CloseWithoutSaving(form);
  });
  // One question for each of the three actions, in their order, and each names what will follow.
  EXPECT_THAT(user.desktop.Messages(), ElementsAre(HasSubstr("选择[否]则现在不保存并切换样式；"),
                                                   HasSubstr("选择[否]则现在不保存并打开文件；"),
                                                   HasSubstr("选择[否]则现在不保存并关闭；")));
}

TEST_F(Designer, StaysOpenUntilTheWorkIsSavedOrGivenUp) {
  Design([&](QWidget& form) {
    TypeInto(form, 0, 0, "新标题");
    user.desktop.WillAnswer(Answer::kYes);
    // Yes followed by a cancelled save dialog saves nothing, so the form must not close.
    user.WhenShown("TfmSave", [](QWidget& dialog) { Click(dialog, "BtnCancel"); });
    form.close();
    ASSERT_TRUE(form.isVisible());

    user.desktop.WillAnswer(Answer::kCancel);
    Trigger(form, "acClose");
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(Shown(form)[0][0], "新标题");
    CloseWithoutSaving(form);
  });
  engine.Prepare();
  // The title is still the stored one: neither the cancelled save nor the final no has written the
  // new text.
  EXPECT_THAT(engine.StoredPages(), ElementsAre(StartsWith("标题|B1")));
}

TEST_F(Designer, EveryKindOfEditIsAskedAboutOnClosing) {
  files::ReplaceAtomically(Sandbox() / "seal.png", "picture");
  const FormDriver::Script edits[] = {
      [&](QWidget& form) {
        user.desktop.WillChoose(Sandbox() / "seal.png");
        Click(form, "btnAddCellImage");
      },
      [](QWidget& form) { Click(form, "btnBold"); },
      [](QWidget& form) { Click(form, "btnIncLineHeight"); },
      [&](QWidget& form) {
        Confirm("TfmLineProp", [](QWidget& dialog) { Enter(dialog, "edLineHeight", "40"); });
        Click(form, "btnLineProperties");
      },
      [&](QWidget& form) {
        // Confirmed without touching anything; this and the expression dialog below count as edits
        // even so.
        Confirm("TfmSetTemplate", [](QWidget&) {});
        Press(form, "Ctrl+U");
      },
      [&](QWidget& form) {
        Confirm("TfmDefineExpression", [](QWidget&) {});
        Click(form, "btnDefineExpression");
      }};
  size_t asked = 0;
  for (const FormDriver::Script& edit : edits) {
    // A session for each edit, closed without saving, so the next one starts again from the stored
    // style.
    Design([&](QWidget& form) {
      ClickCell(form, 0, 0);
      edit(form);
      CloseWithoutSaving(form);
    });
    // The messages pile up over the sessions: after the third there must be three, all the same.
    // An edit that goes unnoticed leaves the list one short.
    EXPECT_EQ(user.desktop.Messages(), Strings(++asked, user.desktop.Messages().at(0)));
  }
  EXPECT_THAT(user.desktop.Messages(), Contains(StartsWith("报表已变动")));
}

TEST_F(Designer, SwitchesToAStyleWithItsOwnCustomFields) {
  engine.Template().Print.Expressions = {
      {"双倍"_t, "金额*2"_t, static_cast<int>(table::FieldType::kFloat)}};
  // The fixture has already stored style 0, so the custom field belongs to style 1 alone.
  engine.SaveStyle(1, "双倍"_t);
  engine.SetStyleIndex(0);
  Design([&](QWidget& form) {
    TypeInto(form, 0, 0, "草稿");
    user.desktop.WillAnswer(Answer::kCancel);
    Choose(form, "cbStyle", "2:");
    // After the cancel, the list has to go back to the style that is still open.
    EXPECT_EQ(TextOf(form, "cbStyle"), "1:基本样式");
    user.desktop.WillAnswer(Answer::kNo);
    Choose(form, "cbStyle", "2:");
    EXPECT_EQ(TextOf(form, "cbStyle"), "2:双倍");
    Confirm("TfmDefineExpression", [&](QWidget& dialog) {
      // Queued inside the outer dialog's script, because the button clicked next opens this
      // picker. The custom field of the new style must be in its list.
      Confirm("TfmSelectField", [](QWidget& picker) { Choose(picker, "lbFieldList", "双倍"); });
      Click(dialog, "btnSelectDetailField");
    });
    Click(form, "btnDefineExpression");
    PickField(form, 1, 1, "双倍", {});
    Press(form, "Ctrl+S");
    Press(form, "Ctrl+E");
  });
  engine.Prepare();
  // The custom field doubles the amounts: 1 gives 2 and 2 gives 4.
  EXPECT_THAT(engine.StoredPages(), ElementsAre("标题|B1 / r1|2 / r2|4"));
}

TEST_F(Designer, UnsavedWorkCanBeExportedAndPrintedButIsNeverDropped) {
  engine.SetAllowUpDownloadStyle(true);
  Design([&](QWidget& form) {
    // The edit is left open on purpose; the export and the print below must contain its text all
    // the same.
    TypeInto(form, 0, 0, "草稿");
    user.desktop.WillChoose(Sandbox() / "草稿.QVK");
    Click(form, "btnExportFile");
    Trigger(form, "miPrintTemplate");

    user.desktop.WillAnswer(Answer::kYes);
    // The user agrees to save and then cancels the save dialog. The exchange must not go ahead, as
    // the work is still unsaved.
    user.WhenShown("TfmSave", [](QWidget& dialog) { Click(dialog, "BtnCancel"); });
    Trigger(form, "acExchange");
    Confirm("TfmNewTable", [](QWidget&) {});
    // The new table has been filled in and confirmed, but this no keeps the old one, together with
    // its undo steps.
    user.desktop.WillAnswer(Answer::kNo);
    Press(form, "Ctrl+N");
    EXPECT_EQ(Shown(form)[0][0], "草稿");
    EXPECT_TRUE(Find<QAction>(form, "acUndo").isEnabled());

    Trigger(form, "acRefresh");
    // Refreshing drops the draft and shows the stored title, so the draft seen after Ctrl+O can
    // only come from the exported file.
    EXPECT_EQ(Shown(form)[0][0], "标题");
    user.desktop.WillChoose(Sandbox() / "草稿.QVK");
    Press(form, "Ctrl+O");
    EXPECT_EQ(Shown(form)[0][0], "草稿");
    CloseWithoutSaving(form);
  });
  // The template is printed as designed, with the names of the fields in place of their data.
  EXPECT_THAT(PdfPageTexts(PrintFolder() / files::List(PrintFolder()).at(0)),
              ElementsAre("草稿 @单据编号\n#品名 #金额\n"));
}

TEST_F(Designer, PageSetupOffersAContinuousStyleItsOwnSizeAndACancelChangesNothing) {
  engine.Template().SetOrientation(pqModel::TpqOrientation::kLandscape);
  engine.Template().Print.OnePage = true;
  engine.SaveStyle(0, {});
  Design([&](QWidget& form) {
    const Bytes before = engine.Template().SaveToStream();
    user.WhenShown("TfmPageSetup", [](QWidget& dialog) {
      EXPECT_EQ(TextOf(dialog, "cmbPaperNames"), "自定义纸张");
      Enter(dialog, "WidthEdit", "24");
      // Something has been typed by now, so the comparison below shows that cancelling discards
      // it.
      Click(dialog, "btnCancel");
    });
    Press(form, "Ctrl+G");
    EXPECT_TRUE(engine.Template().SaveToStream() == before);
    // Closes without a queued answer, since a cancelled page setup must not count as a change.
    Press(form, "Ctrl+E");
  });
}

TEST_F(Designer, HandsAPosStyleToThePosDesigner) {
  InstallPosLibrary();
  TurnPosPrintingOn();
  Design([&](QWidget& form) {
    // Stays disabled until the style itself is set to use POS, even though POS printing is turned
    // on.
    EXPECT_FALSE(Find<QAction>(form, "acPOSPrintDesign").isEnabled());
    Confirm("TfmSetTemplate", [](QWidget& dialog) { Click(dialog, "cbUsePOS"); });
    Press(form, "Ctrl+U");
    Trigger(form, "acPOSPrintDesign");
    EXPECT_THAT(PosCalls(), Contains(EndsWith("单据.dat 1 design")));
    Press(form, "Ctrl+P");
    // For such a style Ctrl+P must leave the grid in view instead of turning to the preview.
    EXPECT_TRUE(GridOf(form).isVisible());
    CloseWithoutSaving(form);
  });
}

TEST_F(Designer, ItsListsStayInReachOnASmallScreen) {
  Design([](QWidget& form) {
    // Overrides the size that Design has just set; the events are then handled so that the layout
    // is done before the controls are looked at.
    form.resize(800, 560);
    QApplication::processEvents();
    for (const char* name : {"cbStyle", "btnClose", "cbScale"}) {
      EXPECT_TRUE(Find(form, name).isVisible()) << name;
    }
    Press(form, "Ctrl+E");
  });
}

TEST_F(Designer, F1OpensTheHelp) {
  Design([](QWidget& form) {
    for (const char* keys : {"F1", "Ctrl+E"}) Press(form, keys);
  });
  EXPECT_THAT(user.desktop.Seen().opened, ElementsAre(Installation() / "help" / "index.htm"));
}

TEST_F(Designer, TheCellEditorKeepsItsKeys) {
  Design([&](QWidget& form) {
    Press(form, "Ctrl+Alt+A");
    TypeInto(form, 0, 0, "ab");
    // Cuts "ab" and pastes it twice, which gives "abab"; Ctrl+Z takes back the second paste and
    // Ctrl+Y repeats it. Had the keys reached the grid, its undo would have hit the line added
    // above.
    for (const char* keys : {"Ctrl+A", "Ctrl+X", "Ctrl+V", "Ctrl+V", "Ctrl+Z", "Ctrl+Y"}) {
      Press(form, keys);
    }
    EXPECT_TRUE(GridOf(form).IsEditing());
    EXPECT_EQ(Shown(form), (CellTexts{{"abab", "@单据编号"}, {"#品名", "#金额"}, {"", ""}}));

    // Outside it they work on cells.
    Press(form, "Esc");
    // Now the whole cell is cut and pasted two lines further down.
    for (const char* keys : {"Ctrl+X", "Down", "Down", "Ctrl+V"}) Press(form, keys);
    EXPECT_EQ(Shown(form), (CellTexts{{"", "@单据编号"}, {"#品名", "#金额"}, {"abab", ""}}));
    CloseWithoutSaving(form);
  });
}

TEST_F(Designer, PreviewsTheUnsavedStyleAndComesBackToIt) {
  // Its generation loads the style anew, which frees the selected cell.
  engine.SetGenerationHook([](pqEngine::TpqEngine&) {});
  Design([&](QWidget& form) {
    TypeInto(form, 0, 0, "草稿");
    // Ends the edit and selects a cell, the one that the preview will free.
    ClickCell(form, 1, 0);
    Press(form, "Ctrl+P");
    auto& pages = dynamic_cast<pqEditor::TpqViewer&>(Find(form, "viewer"));
    EXPECT_EQ(TextsOf(pages.Model()), (CellTexts{{"草稿", "B1"}, {"r1", "1"}, {"r2", "2"}}));
    Screenshot(form, "TfmDesign-preview");

    // In the preview this must not undo the draft behind it, which is checked after coming back.
    Press(form, "Ctrl+Z");
    // While the preview is shown, closing only leads back to the grid and asks nothing.
    form.close();
    ASSERT_TRUE(GridOf(form).isVisible());
    // The selected cell no longer exists, so a selection that was kept would point to freed
    // memory.
    EXPECT_FALSE(GridOf(form).HasSelection());
    EXPECT_EQ(Shown(form)[0][0], "草稿");
    EXPECT_THAT(user.desktop.Messages(), IsEmpty());
    CloseWithoutSaving(form);
  });
}

TEST_F(Designer, RemembersItsViewsAndKeepsTheRulerOnThePage) {
  const auto markerAt100 = [](QWidget& form) {
    GridOf(form).OnMouseMove({100, 100});
    return dynamic_cast<pqRuler::TpqDesignerRuler&>(Find(form, "HorzRuler")).MarkerPos();
  };
  Design([&](QWidget& form) {
    // The same mouse position gives 140 here and 100 in the second session, after miAutoBand was
    // switched: the ruler has to follow the 40 that the page moves.
    EXPECT_EQ(markerAt100(form), 140);
    Trigger(form, "miAutoBand");
    Trigger(form, "miTools");
    Press(form, "Ctrl+E");
  });
  Design([&](QWidget& form) {
    EXPECT_EQ(markerAt100(form), 100);
    // Only the tools were switched off; the status bar must not go with them.
    EXPECT_FALSE(Find(form, "cbMain").isVisible());
    EXPECT_TRUE(Find(form, "StatusBar").isVisible());
    Press(form, "Ctrl+E");
  });
}

TEST_F(Designer, ObeysWhatTheHostAllows) {
  pqEngine::SetPrintTimesLimit(1);
  engine.SetAllowUpDownloadStyle(true);
  Design([&](QWidget& form) {
    EXPECT_TRUE(Find<QAction>(form, "acExchange").isVisible());
    Click(form, "btnPrint");
    // The limit of 1 is used up by the click before, so the action is disabled while the form is
    // still open.
    EXPECT_FALSE(Find<QAction>(form, "acPrint").isEnabled());
    Press(form, "Ctrl+E");
  });
  pqEngine::SetPrintButtonVisible(false);
  pqUtils::SetConfig("HideReportShare"_t, "yes"_t);
  Design([&](QWidget& form) {
    // The exchange is still allowed from above, but the setting hides it all the same.
    EXPECT_FALSE(Find<QAction>(form, "acExchange").isVisible());
    // The button must not exist at all, which is more than being hidden.
    EXPECT_EQ(form.findChild<QWidget*>("btnPrint"), nullptr);
    Press(form, "Ctrl+E");
  });
}

}  // namespace
}  // namespace pq
