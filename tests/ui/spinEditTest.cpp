/*
 * Tests the number field on a small form, and with it how a form treats a handler that throws, a
 * cancel and a missing display. The field takes keys and pasted text and corrects its value to its
 * range when it is left. The form runs as a modal dialog whose script sends the keys, and what it
 * returned is checked after it has closed.
 */
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

#include "support/formDriver.h"
#include "ui/widgets/form.h"
#include "ui/widgets/pqSpinEdit.h"

namespace pq {
namespace {

using pqSpinEdit::TpqSpinEdit;
using testing::ElementsAre;

class HeightForm : public ui::Form {
 public:
  HeightForm() : Form("HeightForm", "") {
    auto* rows = new QFormLayout;
    rows->addRow(height);
    // The handler throws on each click, so a test can see what the form does with an exception.
    rows->addRow(NewButton("failing", "x", [] { throw Exception("坏了"_t); }));
    SetContent(rows);
  }

  // Initialised before the constructor's body, which puts it into the layout. The range is 8 to 50
  // and the field starts at 50, its upper limit.
  TpqSpinEdit* height = ui::New<TpqSpinEdit>("height", TpqSpinEdit::Settings{8, 50, 50});
};

TEST(SpinEdit, CorrectsAValueOutOfRangeWhenLeftAndKeepsTheFocus) {
  test::FormDriver user;
  HeightForm form;
  user.WhenShown("HeightForm", [&](QWidget&) {
    // The letter and the point do not get into the value, which is 5. Tab tries to leave, the
    // value is raised to 8 and the focus stays, so the Up key below makes it 9.
    test::Enter(form, "height", "a5.");
    QTest::keyClick(form.height, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_THAT(user.desktop.Messages(), ElementsAre("输入值 5 超出范围[8, 50]，已修正为 8"));
    EXPECT_EQ(form.focusWidget(), form.height);
    QTest::keyClick(form.height, Qt::Key_Up);
    QTest::keyClick(form.height, Qt::Key_Return);
  });
  EXPECT_TRUE(form.ShowModal());
  EXPECT_EQ(form.height->GetAsInteger(), 9);
}

TEST(SpinEdit, StopsAtItsLimitAndReadsPastedNonsenseAsItsMinimum) {
  test::FormDriver user;
  HeightForm form;
  int changes = 0;
  form.height->OnChange = [&] { ++changes; };
  // The field is already at 50, so the key changes nothing and OnChange must not be called.
  QTest::keyClick(form.height, Qt::Key_Up);
  EXPECT_EQ(changes, 0);
  QApplication::clipboard()->setText("abc");
  // The pasted text holds no digit, so the value falls back to the minimum of 8.
  QTest::keyClick(form.height, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.height->Value(), 8);
}

TEST(Form, AFailingHandlerIsShownAndTheFormLivesOn) {
  test::FormDriver user;
  user.WhenShown("HeightForm", [&](QWidget& form) {
    test::Click(form, "failing");
    EXPECT_THAT(user.desktop.Messages(), ElementsAre(testing::HasSubstr("坏了")));
    // Escape still closes the form after the exception, which shows that its event loop is
    // running. ShowModal then returns false.
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_FALSE(HeightForm().ShowModal());
}

// Unlike the tests above, this one makes no FormDriver first, and the constructor itself throws.
TEST(Form, WithoutADisplayMakingOneFails) { EXPECT_THROW(HeightForm(), desktop::ENoDisplay); }

}  // namespace
}  // namespace pq
