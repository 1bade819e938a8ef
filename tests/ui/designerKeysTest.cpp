// The designer on a real display, with the keys and the mouse of the X server.
#include <QAction>
#include <QApplication>
#include <QTest>

#include "engine/testReport.h"
#include "support/formDriver.h"
#include "support/virtualDisplay.h"
#include "ui/designerGrid.h"
#include "ui/windows.h"

namespace pq {
namespace {

using namespace test;

constexpr int kPatience = 30'000;  // Milliseconds, for what the X server does in any case.

void ClickCell(QWidget& form, int line, int column) {
  ClickWithMouseAt(GridOf(form), MiddleOf(form, line, column), Press::kTogether);
  ASSERT_TRUE(QTest::qWaitFor([&] { return GridOf(form).HasSelection(); }, kPatience));
}

// Presses the keys and waits until the number of lines changes.
int LinesAfter(QWidget& form, const std::string& keys) {
  const int before = GridOf(form).Model().LineCount();
  PressWithKeyboard(form, keys);
  if (!QTest::qWaitFor([&] { return GridOf(form).Model().LineCount() != before; }, kPatience)) {
    ADD_FAILURE() << keys << " changed no line";
  }
  return GridOf(form).Model().LineCount();
}

TEST(DesignerKeys, EachUndoTakesBackTheLastEditThatIsNotUndone) {
  StartVirtualDisplay();
  StartWindowManager();
  FormDriver user;
  TestReport engine{{{"标题", "@单据编号"}, {"#品名", "#金额"}, {"合计"}}, NumberedRows(2)};
  engine.SaveStyle(0, {});
  engine.SetWindows(&ui::Windows());

  user.WhenShown("TfmDesign", [&](QWidget& form) {
    form.resize(1280, 760);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }, kPatience));
    const CellTexts designed = TextsOf(GridOf(form).Model());
    ClickCell(form, 0, 0);
    EXPECT_EQ(LinesAfter(form, "ctrl+alt+d"), 2);
    EXPECT_EQ(LinesAfter(form, "ctrl+z"), 3);
    // Another cell, or the two clicks would make a double click, which opens the cell's editor.
    ClickCell(form, 0, 1);
    EXPECT_EQ(LinesAfter(form, "ctrl+alt+a"), 4);
    EXPECT_EQ(LinesAfter(form, "ctrl+z"), 3);
    EXPECT_EQ(TextsOf(GridOf(form).Model()), designed);
    EXPECT_EQ(LinesAfter(form, "ctrl+y"), 4);

    user.desktop.WillAnswer(desktop::Answer::kNo);
    PressWithKeyboard(form, "ctrl+e");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, kPatience));
  });
  engine.Design();
}

}  // namespace
}  // namespace pq
