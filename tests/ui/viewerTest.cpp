#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "support/formDriver.h"
#include "support/styles.h"
#include "ui/widgets/pqViewer.h"

namespace pq {
namespace {

using namespace test;
using pqEditor::TpqViewer;
using pqModel::TpqCell;
using testing::ElementsAre;
using testing::IsEmpty;

class Viewer : public testing::Test {
 protected:
  Viewer() {
    window.setWidget(&viewer);
    window.resize(500, 200);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    viewer.OnModified = [this] { ++changes; };
  }

  TpqCell& Cell(int line, int column) { return style->GetCellAt(line, column); }
  QPoint Middle(int line, int column) {
    const Rect& rect = Cell(line, column).CellRect();
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  std::vector<std::string> SelectedTexts() const {
    std::vector<std::string> texts;
    for (const TpqCell* cell : viewer.Selected()) texts.push_back(cell->GetText().ToUtf8());
    return texts;
  }
  QTextEdit& Memo() { return Find<QTextEdit>(viewer, "MyMemo"); }

  void ClickAt(QPoint point, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(&viewer, Qt::LeftButton, keys, point);
  }
  void Drag(QPoint from, std::initializer_list<QPoint> way) {
    QTest::mousePress(&viewer, Qt::LeftButton, {}, from);
    for (const QPoint point : way) QTest::mouseMove(&viewer, point);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, *std::rbegin(way));
  }
  void Edit(int line, int column) {
    QTest::mouseDClick(&viewer, Qt::LeftButton, {}, Middle(line, column));
  }
  // Through the window, as a real key comes: shortcuts see it first.
  void Press(Qt::Key key, Qt::KeyboardModifiers keys = {}) {
    QTest::keyClick(window.windowHandle(), key, keys);
  }

  FormDriver user;
  const std::unique_ptr<pqModel::TpqTemplate> style =
      MakeStyle({{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}});
  QScrollArea window;
  TpqViewer viewer{*style};
  int changes = 0;
};

TEST_F(Viewer, TheMouseSelectsCellsAndRectangles) {
  int announcements = 0;
  viewer.OnSelectionChange = [&] { ++announcements; };
  ClickAt(Middle(1, 1));
  EXPECT_THAT(SelectedTexts(), ElementsAre("b2"));
  EXPECT_GT(announcements, 0);

  announcements = 0;
  ClickAt(Middle(0, 0), Qt::ShiftModifier);
  EXPECT_EQ(announcements, 0);

  Drag(Middle(2, 2), {Middle(0, 0), Middle(1, 1)});
  EXPECT_THAT(SelectedTexts(), testing::UnorderedElementsAre("c3", "b2", "c2", "b3"));
  EXPECT_EQ(viewer.GetSelectedText(), "c3"_t);
  Screenshot(window, "selection");

  ClickAt({5, 5});
  EXPECT_THAT(SelectedTexts(), IsEmpty());
  viewer.ReadOnly = true;
  ClickAt(Middle(0, 0));
  Edit(0, 0);
  EXPECT_FALSE(viewer.HasSelection() || viewer.IsEditing() || viewer.Modified());
}

TEST_F(Viewer, AClickOnAZoomedPageOnlyResetsTheZoom) {
  bool told = false;
  viewer.OnScaleReset = [&] { told = true; };
  viewer.SetScale(150);
  EXPECT_EQ(viewer.width(), 1191);
  ClickAt(Middle(0, 0));
  EXPECT_TRUE(told);
  EXPECT_EQ(viewer.width(), 794);
  EXPECT_FALSE(viewer.HasSelection());
}

TEST_F(Viewer, ARightClickSelectsItsCellUnlessThatIsSelectedAlready) {
  QMenu menu;
  menu.addAction("删除行");
  viewer.PopupMenu = &menu;
  const auto rightClick = [&](QPoint point) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewer.mapToGlobal(point));
    QApplication::sendEvent(&viewer, &event);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
  };
  Drag(Middle(0, 0), {Middle(0, 1)});
  rightClick(Middle(0, 1));
  EXPECT_THAT(SelectedTexts(), ElementsAre("a1", "b1"));
  rightClick(Middle(2, 2));
  EXPECT_THAT(SelectedTexts(), ElementsAre("c3"));
}

TEST_F(Viewer, ArrowKeysMoveTheSelectionAndKeepItInSight) {
  AddLines(*style, CellTexts(20, {"a", "b", "c"}));
  ClickAt(Middle(0, 0));
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down}) Press(key);
  EXPECT_THAT(SelectedTexts(), ElementsAre("b2"));
  EXPECT_EQ(window.verticalScrollBar()->value(), 0);

  for (int i = 0; i < 30; ++i) Press(Qt::Key_Down);
  EXPECT_THAT(viewer.Selected(), ElementsAre(&Cell(22, 1)));
  EXPECT_TRUE(viewer.visibleRegion().contains(Middle(22, 1)));
}

TEST_F(Viewer, BordersMoveWhenTheyAreDropped) {
  const QPoint border(Cell(0, 0).Right() - 3, Middle(0, 0).y());
  Drag(border, {border + QPoint(500, 0), border + QPoint(33, 40)});
  EXPECT_EQ(Cell(2, 0).Width(), 130);
  EXPECT_EQ(Cell(2, 1).Width(), 70);

  const Rect row = Cell(1, 2).CellRect();
  Drag({row.left + 20, row.bottom - 1}, {{0, row.top + 40}});
  EXPECT_EQ(style->GetLine(1).GetHeight(), 40);
  EXPECT_EQ(changes, 2);
}

TEST_F(Viewer, TypingGrowsTheCellAndIsReportedOnce) {
  const int height = style->GetLine(1).GetHeight();
  Edit(1, 0);
  Type(Memo(), "不锈钢");
  Press(Qt::Key_Return);
  Type(Memo(), "M8");
  EXPECT_EQ(Cell(1, 0).GetText(), "a2不锈钢\r\nM8"_t);
  EXPECT_GT(style->GetLine(1).GetHeight(), height);
  EXPECT_GE(Memo().height(), Cell(1, 0).TextRect().Height());
  EXPECT_TRUE(viewer.Modified());
  EXPECT_EQ(changes, 0);
  Screenshot(window, "editing");

  Press(Qt::Key_Escape);
  EXPECT_THAT(SelectedTexts(), ElementsAre("a2不锈钢\r\nM8"));
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  Type(Memo(), "!");
  ClickAt(Middle(0, 0));
  EXPECT_EQ(Cell(2, 0).GetText(), "a3!"_t);
  EXPECT_FALSE(Memo().isVisible());
  EXPECT_EQ(changes, 2);
}

TEST_F(Viewer, OnlyWhatIsTypedOrComposedToItsEndChangesACell) {
  const Text stored = Text::FromGbk("one\ntwo\xFF");
  Cell(0, 0).SetText(stored);
  viewer.BeginCellEdit(&Cell(0, 0));
  QInputMethodEvent composing("luoshuan", {});
  QApplication::sendEvent(&Memo(), &composing);
  viewer.BeginCellEdit(&Cell(0, 1));
  EXPECT_EQ(Cell(0, 0).GetText(), stored);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(Memo().testAttribute(Qt::WA_InputMethodEnabled));

  Press(Qt::Key_Home);
  QApplication::clipboard()->setText(QString(4000, 'x'));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Cell(0, 1).GetText(), Text::Repeat('x', 2998) + "b1"_t);

  Cell(0, 2).SetWidth(10);
  viewer.BeginCellEdit(&Cell(0, 2));
  EXPECT_FALSE(viewer.IsEditing());
}

TEST_F(Viewer, TheWindowsShortcutsLeaveTheEditorItsKeys) {
  const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::Key_C,
                                  Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_V, Qt::Key_Escape};
  int triggered = 0;
  for (const QKeyCombination key : keys) window.addAction("", key, [&] { ++triggered; });
  Edit(0, 0);
  Type(Memo(), "x");
  QApplication::clipboard()->setText("y");
  for (const QKeyCombination key : keys) Press(key.key(), key.keyboardModifiers());
  EXPECT_EQ(triggered, 0);
  EXPECT_THAT(SelectedTexts(), ElementsAre("a1xy"));

  Press(Qt::Key_Escape);
  EXPECT_EQ(triggered, 1);
}

TEST_F(Viewer, CellsAreCutAndPastedByKeys) {
  Drag(Middle(0, 0), {Middle(0, 1)});
  Press(Qt::Key_X, Qt::ControlModifier);
  Drag(Middle(2, 1), {Middle(2, 2)});
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TextsOf(*style), (CellTexts{{"", "", "c1"}, {"a2", "b2", "c2"}, {"a3", "a1", "b1"}}));
  EXPECT_EQ(changes, 2);
}

TEST_F(Viewer, NoWorkOnCellsOutlivesThem) {
  const auto press = [&](QPoint point) { QTest::mousePress(&viewer, Qt::LeftButton, {}, point); };
  const std::function<void()> beginnings[] = {
      [&] { press(Middle(0, 0)); }, [&] { press(Middle(0, 0) + QPoint(48, 0)); },
      [&] { Edit(0, 0); },
      [&] {
        viewer.SetLockGrid(true);
        QTest::mouseMove(window.windowHandle(), Middle(0, 0));
      }};
  for (const auto& begin : beginnings) {
    const QImage untouched = viewer.grab().toImage();
    const Bytes stored = style->SaveToStream();
    begin();
    EXPECT_NE(viewer.grab().toImage(), untouched);

    viewer.Clear();
    style->LoadFromStream(stored);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, Middle(1, 1));
    viewer.CommitEdit();
    EXPECT_EQ(viewer.grab().toImage(), untouched);
  }
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace pq
