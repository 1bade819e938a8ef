/*
 * Opens the cell dialogs, operates their controls by name and checks what reaches the cells, the
 * style and the list of messages. The CellDialogs fixture holds a style of one line with both
 * cells selected, and an editor whose modifications are counted. A test first queues a script for
 * the class name of a form and then calls the dialog's Execute, during which the script runs;
 * queued later, it would come too late. The last test does the same for the save dialog, with a
 * store in place of the editor.
 */
#include "ui/dialogs/cellDialogs.h"

#include <gmock/gmock.h>

#include <QColorDialog>

#include "base/pqUtils.h"
#include "platform/files/files.h"
#include "support/formDriver.h"
#include "support/sandbox.h"
#include "support/styles.h"
#include "ui/dialogs/cellControls.h"
#include "ui/dialogs/fuSave.h"

namespace pq {
namespace {

using namespace test;
using namespace pqModel;
using testing::ElementsAre;
using testing::StartsWith;

constexpr Color kRed = Color::Rgb(200, 0, 0);

// Two selected cells, of which the dialogs get the last.
class CellDialogs : public testing::Test {
 protected:
  CellDialogs() {
    editor.SelectCell(&first);
    editor.SelectCell(&last);
    editor.OnModified = [this] { ++changes; };
  }

  void Confirm(const char* className, FormDriver::Script script) {
    // The script is copied into the closure, because it runs only when the form is shown, after
    // Confirm has returned.
    user.WhenShown(className, [script](QWidget& form) {
      script(form);
      Click(form, "btnOk");
    });
  }

  void PickRed(QWidget& form, const char* button) {
    // Queued before the click, because the click is what opens the colour picker.
    user.WhenShown("QColorDialog", [](QWidget& picker) {
      static_cast<QColorDialog&>(picker).setCurrentColor({200, 0, 0});
      static_cast<QDialog&>(picker).accept();
    });
    Click(form, button);
  }

  FormDriver user;
  // The cells and the editor below refer to this style, so it has to be declared before them.
  const std::unique_ptr<TpqTemplate> style = MakeStyle({{"a", "b"}});
  TpqCell& first = style->GetCellAt(0, 0);
  TpqCell& last = style->GetCellAt(0, 1);
  pqEditor::TpqEditor editor{*style};
  int changes = 0;
};

TEST_F(CellDialogs, PropertiesGoToTheCellsTheyBelongToAsOneChange) {
  // Only the last cell gets these settings. The dialog must show them, while the first cell keeps
  // its own format unless a property is really changed.
  last.SetNumberFormat(3);
  last.SetBorderStyle(Side::kLeft, PenStyle::kDash);
  Confirm("TfmCellProp", [&](QWidget& form) {
    EXPECT_EQ(TextOf(form, "cbLeftLineStyle"), "虚线");
    // Too wide for the dashed line: confirming reports it and sets the width to 1.
    Enter(form, "edLeftLineWidth", "3");
    PickRed(form, "pTopLineColor");
    Click(form, "cbRightDiagonal2");
    EXPECT_EQ(TextOf(form, "edDecimal"), "3");
    Click(form, "rbTFT_UPPER_CHINESE");
    EXPECT_FALSE(Find(form, "cbAccountTotal").isVisible());
    // The box for the total is hidden under the previous choice, so this one has to come before
    // the click on it.
    Click(form, "rbTFT_OTHER");
    Click(form, "cbAccountTotal");
    Choose(form, "cbHorzAlign", "右对齐");
    Enter(form, "edExpression", " 1+1 ");
    Screenshot(form, "TfmCellProp-text");
    // No such file exists. That brings up a message, but the name is kept.
    Enter(form, "edBmpPath", "seal.png");
    Screenshot(form, "TfmCellProp-picture");
  });
  EXPECT_TRUE(fuCellProp::Execute(editor, last));

  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre(StartsWith("找不到文件 "), "边框线不是实线时宽度只能是1，已自动修正"));
  // Many properties in two cells, yet a single modification.
  EXPECT_EQ(changes, 1);
  for (const TpqCell* cell : {&first, &last}) {
    EXPECT_EQ(cell->Border(Side::kLeft), (CellBorder{true, PenStyle::kDash, 1, kBlack}));
    EXPECT_EQ(cell->Border(Side::kTop).color, kRed);
    EXPECT_EQ(cell->Diagonals(), kRightDiagonal2);
    EXPECT_EQ(cell->GetHorzAlign(), HorzAlign::kRight);
    // Borders, diagonals and alignment went to both cells. Number format, total, expression and
    // picture differ between them: the first cell keeps 2 decimals, and only the last gets the
    // expression, trimmed from " 1+1 ".
    EXPECT_EQ(cell->NumberFormat(), cell == &first ? 2 : 3);
    EXPECT_EQ(cell->AccountTotal(), cell == &first);
    EXPECT_EQ(cell->Expression(), cell == &last ? "1+1"_t : Text());
    EXPECT_EQ(cell->BmpPath(), cell == &last ? "seal.png"_t : Text());
  }
}

TEST_F(CellDialogs, TheSmallOnesFormatTheWholeSelection) {
  Confirm("TfmSetColor", [&](QWidget& form) { PickRed(form, "btnBackColor"); });
  fuSetColor::Execute(editor, last);
  Confirm("TfmSetPadding", [](QWidget& form) { Enter(form, "edBottomPadding", "4"); });
  fuSetPadding::Execute(editor, last);
  Confirm("TfmAlignText", [](QWidget& form) { Click(form, "VertAlign2"); });
  fuAlignText::Execute(editor, last);
  // This font is not installed, but the dialog must still pass its name on to the first cell
  // instead of falling back to another.
  last.SetFont("没有安装的字体"_t, 9);
  Confirm("TfmSetFont", [&](QWidget& form) {
    Enter(form, "cbFontSize", "15");
    Click(form, "cbStrikeOut");
    PickRed(form, "btnColor");
  });
  fuSetFont::Execute(editor, last);

  EXPECT_EQ(first.CellColor(), kRed);
  EXPECT_EQ(first.TextColor(), kRed);
  EXPECT_EQ(std::pair(first.TopPadding(), first.BottomPadding()), std::pair(1, 4));
  EXPECT_EQ(first.GetVertAlign(), VertAlign::kBottom);
  EXPECT_EQ(first.GetFontName(), "没有安装的字体"_t);
  EXPECT_EQ(first.GetFontSize(), 15);
  EXPECT_TRUE(first.GetLogFont().strikeOut);
}

TEST_F(CellDialogs, CancelChangesNothing) {
  const Bytes before = style->SaveToStream();
  const auto cancelAfterTyping = [&](const char* className, const char* edit) {
    user.WhenShown(className, [=](QWidget& form) {
      Enter(form, edit, "4");
      Click(form, "btnCancel");
    });
  };
  cancelAfterTyping("TfmCellProp", "edExpression");
  EXPECT_FALSE(fuCellProp::Execute(editor, last));
  cancelAfterTyping("TfmSetBorder", "edTopLineWidth");
  EXPECT_FALSE(fuSetBorder::Execute(editor, last));
  cancelAfterTyping("TfmSplitCell", "VSplitCount");
  // A cancelled split answers 1: the cell stays in one part.
  EXPECT_EQ(fuSplitCell::Execute(Qt::Vertical), 1);
  EXPECT_EQ(style->SaveToStream(), before);
}

TEST_F(CellDialogs, SplittingSaysWhenACellIsTooNarrow) {
  // With a minimum width of 10, a cell of 14 cannot be split at all, and one of 30 gives 3 parts
  // instead of the 5 asked for. Together with the untouched second cell that makes 4 cells, and
  // only the split that took place counts as a change.
  for (const int width : {14, 30}) {
    first.SetWidth(width);
    editor.ClearSelection();
    editor.SelectCell(&first);
    editor.VSplitCell(5);
  }
  EXPECT_THAT(user.desktop.Messages(), ElementsAre("单元格最小宽度为 10，不能再拆分",
                                                   "单元格最小宽度为 10，实际拆分数已自动调整"));
  EXPECT_EQ(style->GetLine(0).CellCount(), 4);
  EXPECT_EQ(changes, 1);
}

TEST_F(CellDialogs, APictureIsBroughtIntoTheLibrarysFolderOrRefused) {
  files::ReplaceAtomically(Sandbox() / "印章.png", "picture");
  // The second round chooses the picture that already lies in the library's folder; bringing it in
  // must not empty or lose it.
  for (const Path& folder : {Sandbox(), Installation()}) {
    user.desktop.WillChoose(folder / "印章.png");
    EXPECT_EQ(ui::ChooseCellPicture(), "印章.png"_t);
    EXPECT_EQ(files::Read(Installation() / "印章.png"), "picture");
  }
  user.desktop.WillChoose(Sandbox() / "gone.png");
  EXPECT_THROW(ui::ChooseCellPicture(), Exception);
  // "?" in place of what GBK cannot express would replace another style's picture.
  files::ReplaceAtomically(Sandbox() / "印章\U0001F600.png", "new");
  files::ReplaceAtomically(Installation() / "印章?.png", "another");
  user.desktop.WillChoose(Sandbox() / "印章\U0001F600.png");
  EXPECT_THROW(ui::ChooseCellPicture(), Exception);
  EXPECT_EQ(files::Read(Installation() / "印章?.png"), "another");
}

TEST(SaveStyleDialog, ProposesTheNextSlotAndGuardsTheBasicStyle) {
  FormDriver user;
  pqStore::TpqDAOStore store;
  for (const int style : {0, 1, 2}) {
    store.SaveStyle("Sales"_t, style, Format("说明%d"_t, style), "style");
  }
  user.WhenShown("TfmSave", [](QWidget& form) {
    // The caption counts from 1 and the index from 0: caption 3 is index 2, whose description is
    // 说明2.
    EXPECT_EQ(TextOf(form, "Lb_caption"), "样式3说明");
    EXPECT_EQ(TextOf(form, "Edt_type"), "说明2");
    Click(form, "rbStyle0");
    // Choosing the basic style does not stick; the dialog moves on to index 1.
    EXPECT_EQ(TextOf(form, "Lb_caption"), "样式2说明");
    Click(form, "rbStyle3");
    // Refused with a message, since the new slot has no description yet. The dialog stays open for
    // the text and the second click.
    Click(form, "btnOk");
    Enter(form, "Edt_type", "三联");
    Click(form, "btnOk");
  });
  const auto target = fuSave::Execute(store, "Sales.QVK"_t, 1);
  ASSERT_TRUE(target);
  EXPECT_EQ(std::tie(target->templateName, target->styleIndex, target->description),
            std::tuple("Sales04.QVK"_t, 3, "三联"_t));
  EXPECT_THAT(user.desktop.Messages(), ElementsAre("必须输入对应的样式文件说明文字！"));

  const struct {
    Text setting;
    Text name;
    // Only the exact "YES" opens the basic style, "yes" does not. A name without stored styles
    // gets the first slot even without the setting.
    std::string proposal;
  } cases[] = {{"YES"_t, "Sales"_t, "样式1说明"},
               {"yes"_t, "Sales"_t, "样式3说明"},
               {{}, "Unknown"_t, "样式1说明"}};
  for (const auto& c : cases) {
    pqUtils::SetConfig("CANSAVETO1"_t, c.setting);
    user.WhenShown("TfmSave", [&](QWidget& form) {
      EXPECT_EQ(TextOf(form, "Lb_caption"), c.proposal);
      Click(form, "BtnCancel");
    });
    EXPECT_FALSE(fuSave::Execute(store, c.name, 1));
  }
}

}  // namespace
}  // namespace pq
