/*
 * Tests the document behind the style designer without a window: undo and redo, the record of
 * unsaved changes, and saving, switching and opening styles. The fixture is itself the document's
 * view, with empty methods and a fixed answer to the question where to save. Tests change the
 * engine's template, tell the document about it, and compare the cell in memory with the one in
 * the store. Questions to the user are answered from a queue, so an answer is set before the call
 * that asks.
 */
#include "ui/designer/styleDocument.h"

#include "base/pqUtils.h"
#include "engine/testReport.h"
#include "store/storeSupport.h"
#include "support/scriptedDesktop.h"

namespace pq::fuDesign {
namespace {

using namespace test;
using desktop::Answer;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// A template with the styles "basic" and "second", each of one cell that says so.
class DesignedStyle : public testing::Test, public DocumentView {
 protected:
  // Both styles come from the same template: it is saved as index 0, then its cell is changed and
  // it is saved as index 1.
  DesignedStyle() {
    engine.SaveStyle(0, {});
    Cell().SetText("second"_t);
    engine.SaveStyle(1, "第二"_t);
  }

  void Open(int style) {
    engine.SetStyleIndex(style);
    // The style must be set first, as the document opens the engine's current one. A document from
    // an earlier call is destroyed here, with its undo steps.
    document.emplace(engine, *this);
    document->Open();
  }

  pqModel::TpqCell& Cell() { return engine.Template().GetCellAt(0, 0); }
  std::string Shown() { return Cell().GetText().ToUtf8(); }
  std::string Stored(int style) {
    // Loaded through a fresh store into a template of its own, so that changes still unsaved in
    // the engine cannot show up in the result.
    pqModel::TpqTemplate stored;
    stored.LoadFromStream(*pqStore::TpqDAOStore().LoadStyle(engine.TemplateName(), style));
    return TextsOf(stored)[0][0];
  }

  void Write(const std::string& text) {
    Cell().SetText(Text::FromUtf8(text));
    // The snapshot is taken after the change, so the newest one equals the state on screen.
    document->PushUndoSnapshot();
  }
  Strings UndoAll() {
    Strings states;
    while (document->CanUndo()) {
      document->Undo();
      states.push_back(Shown());
    }
    return states;
  }

  void ReleaseCells() override {}
  void ShowModel(Zoom) override {}
  void ShowChosenStyle() override {}
  void UpdateEditActions() override {}
  // An empty target stands for a dialog that the user cancelled.
  std::optional<fuSave::SaveTarget> AskSaveTarget() override { return saveTarget; }

  ScriptedDesktop user;
  TestReport engine{{{"basic"}}, NumberedRows(1)};
  std::optional<fuSave::SaveTarget> saveTarget;
  // Declared last, so it is destroyed before the engine it works on.
  std::optional<StyleDocument> document;
};

TEST_F(DesignedStyle, UndoGoesBackTwentySteps) {
  Open(1);
  for (int change = 1; change <= 25; ++change) Write(std::to_string(change));
  const Strings states = UndoAll();
  // Of 25 changes the last 20 can be taken back: the states run from "24" down to "5", and the
  // older ones are gone.
  EXPECT_EQ(states.size(), 20);
  EXPECT_EQ(states.back(), "5");
}

TEST_F(DesignedStyle, AChangeAfterUndoDropsWhatWasUndoneAndNothingElse) {
  Open(1);
  Write("a");
  document->Undo();
  Write("b");
  EXPECT_FALSE(document->CanRedo());
  EXPECT_THAT(UndoAll(), ElementsAre("second"));
  document->Redo();
  EXPECT_EQ(Shown(), "b");

  Write("c");
  Write("d");
  document->Undo();
  document->Undo();
  Write("e");
  // The two undos lead back to "b". The new change "e" replaces "c" and "d", and the older states
  // "b" and "second" remain.
  EXPECT_THAT(UndoAll(), ElementsAre("b", "second"));
}

TEST_F(DesignedStyle, UndoTakesBackAdjustmentsAloneAndRedoRestoresThem) {
  Open(1);
  Write("a");
  Cell().SetFontSize(20);
  // An adjustment is noted without a snapshot of its own. Undo must still take back the font size
  // alone and keep the text "a".
  document->NoteAdjustment();
  document->Undo();
  EXPECT_EQ(Shown(), "a");
  EXPECT_EQ(Cell().GetFontSize(), 9);
  document->Redo();
  EXPECT_EQ(Cell().GetFontSize(), 20);
}

TEST_F(DesignedStyle, WhateverLeavesTheStoredStateCountsAsAChange) {
  const Path file = Sandbox() / "other.QVK";
  MakeStyle({{"file"}})->SaveToFile(file);
  Open(1);
  Write("a");
  // The order matters: the redo needs the undo of the round before it. The save between them must
  // therefore keep the undo history.
  for (const std::function<void()>& change :
       std::vector<std::function<void()>>{[&] { document->Undo(); }, [&] { document->Redo(); },
                                          [&] { document->OpenFile(file); }}) {
    ASSERT_TRUE(document->Save());
    ASSERT_FALSE(document->Modified());
    change();
    EXPECT_TRUE(document->Modified());
  }
  // The file was loaded into the open style and has not become a third one.
  EXPECT_THAT(engine.GetStyleList(), ElementsAre("1:基本样式"_t, "2:第二"_t));
}

TEST_F(DesignedStyle, TheBasicStyleIsSavedOnlyWhereTheSettingsAllowIt) {
  Open(0);
  Write("new");
  EXPECT_FALSE(document->Save());
  EXPECT_THAT(user.Messages(), ElementsAre(StartsWith("您在保存打印基本样式")));
  EXPECT_EQ(Stored(0), "basic");

  // This setting allows the basic style to be overwritten. The change refused before is still
  // there and is now stored.
  pqUtils::SetConfig("CANSAVETO1"_t, "yes"_t);
  EXPECT_TRUE(document->Save());
  EXPECT_EQ(Stored(0), "new");
}

TEST_F(DesignedStyle, SavingAsAnotherStyleGoesOnWithThatOne) {
  // Style 1 has a second file with it, numbered 02. Saving as index 2 must carry that along as
  // number 03.
  files::ReplaceAtomically(pqStore::DataFolder() / "单据02.dat", "layout");
  Open(1);
  Write("third");
  // The name contains colons itself. The list puts the number and one more colon in front:
  // "3:3:08:30 班".
  saveTarget = {"单据03.QVK"_t, 2, "3:08:30 班"_t};
  EXPECT_TRUE(document->SaveAs());
  Write("third, corrected");
  // From here on the document belongs to index 2, so this save leaves the cell of style 1 at
  // "second".
  EXPECT_TRUE(document->Save());
  EXPECT_EQ(Stored(1), "second");
  EXPECT_EQ(Stored(2), "third, corrected");
  EXPECT_EQ(engine.GetStyleList().at(2), "3:3:08:30 班"_t);
  EXPECT_EQ(files::Read(pqStore::DataFolder() / "单据03.dat"), "layout");
}

TEST_F(DesignedStyle, SwitchingTheStyleAsksAboutUnsavedWork) {
  // The rows run in order on one store, so the one that saves over style 1 comes last. Where the
  // work stays on screen, the switch must not have happened: the document is still modified and
  // the index is the old one.
  const struct {
    int style;
    Answer answer;
    std::string shown;
    std::string stored;
  } cases[] = {{0, Answer::kCancel, "work", "basic"},
               {0, Answer::kYes, "work", "basic"},  // The dialog that follows is cancelled.
               {0, Answer::kNo, "second", "basic"},
               {1, Answer::kYes, "basic", "work"}};
  for (const auto& c : cases) {
    Open(c.style);
    Write("work");
    user.WillAnswer(c.answer);
    document->SwitchStyle(1 - c.style);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(document->Modified(), c.shown == "work");
    EXPECT_EQ(engine.GetStyleIndex(), c.shown == "work" ? c.style : 1 - c.style);
    EXPECT_EQ(Stored(c.style), c.stored);
  }
}

TEST_F(DesignedStyle, AFailedSaveOrOpenKeepsTheWork) {
  Open(1);
  Write("work");
  {
    // The engine lets go of its store before the folder becomes read-only, so the save cannot go
    // through a store it already holds.
    engine.FreeTemplateStore();
    const pqStore::ReadOnlyDataFolder readOnly;
    user.WillAnswer(Answer::kYes);
    // Yes asks for a save, which fails. Leaving is then aborted with an exception, so the caller
    // cannot close and lose the work.
    EXPECT_THROW(document->MayLeave(StyleDocument::Leaving::kClose), EAbort);
    EXPECT_THAT(user.Messages(), Contains(StartsWith("保存失败：")));
  }
  files::ReplaceAtomically(Sandbox() / "bad.QVK", "no style");
  // No gives up the unsaved work, but the file turns out to be unreadable. The work and its undo
  // steps must survive that as well.
  user.WillAnswer(Answer::kNo);
  EXPECT_THAT(FailureOf([&] { document->OpenFile(Sandbox() / "bad.QVK"); }), HasSubstr("格式"));
  EXPECT_EQ(Shown(), "work");
  EXPECT_TRUE(document->Modified() && document->CanUndo());
}

TEST_F(DesignedStyle, AFileCutAtAnyOfItsLastBytesIsNotOpened) {
  Open(1);
  const Bytes whole = engine.Template().SaveToStream();
  Write("work");
  const Path file = Sandbox() / "cut.QVK";
  // Each length from one to 200 bytes short must be recognised as damaged. The question about
  // unsaved work comes up every time, so each round needs its own answer.
  for (size_t cut = 1; cut <= 200; ++cut) {
    files::ReplaceAtomically(file, whole.substr(0, whole.size() - cut));
    user.WillAnswer(Answer::kNo);
    ASSERT_EQ(FailureOf([&] { document->OpenFile(file); }),
              "加载报表样式失败，文件已损坏或格式已不支持")
        << cut;
  }
  EXPECT_EQ(Shown(), "work");
}

TEST_F(DesignedStyle, AStyleThatCannotBeReadIsNotSwitchedTo) {
  engine.GetTemplateStore().SaveStyle(engine.TemplateName(), 2, "损坏"_t, "no style");
  Open(1);
  EXPECT_THROW(document->SwitchStyle(2), Exception);
  EXPECT_EQ(engine.GetStyleIndex(), 1);
  // The store remembers the last style too. Had it moved to the broken one, the next start would
  // begin there.
  EXPECT_EQ(pqStore::TpqDAOStore().GetStyleIndex(engine.TemplateName()), 1);
}

TEST_F(DesignedStyle, WhatWasNotSavedIsNotPrinted) {
  Open(1);
  Write("#品名");
  ASSERT_TRUE(document->Save());
  Write("#金额");
  // The first Prepare runs while the document is open with an unsaved change. After the document
  // is gone, the second has to use the saved text "#品名" and print r1.
  engine.Prepare();
  document.reset();
  engine.Prepare();
  EXPECT_THAT(engine.StoredPages(), ElementsAre("r1"));
}

TEST_F(DesignedStyle, ANewTemplateStartsWithAStoredTableOfItsOwn) {
  // A value left in the template of the old name, which must not carry over: the new template
  // starts with 30.
  engine.Template().Print.FixLineCount = 7;
  engine.SetTemplateName("新单据"_t);
  document.emplace(engine, *this).Open();
  EXPECT_EQ(TextsOf(engine.Template()), CellTexts(5, Strings(5)));
  EXPECT_EQ(engine.Template().Print.FixLineCount, 30);
  // Opening has already stored the new table as the basic style, without a question to the user.
  EXPECT_THAT(engine.GetStyleList(), ElementsAre("1:基本样式"_t));
  EXPECT_THAT(user.Messages(), IsEmpty());
}

}  // namespace
}  // namespace pq::fuDesign
