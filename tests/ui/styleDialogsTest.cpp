/*
 * Fills in the dialogs that edit a style and checks the template, the cell text or the field list
 * they hand back. A dialog gets the engine for its field names and changes the caller's data when
 * it is left with OK; after a cancel the data must be as before. Scripts nest: one that runs in an
 * outer dialog registers the next one before the click that opens the inner dialog. The rules for
 * custom fields are also checked without a window, as a plain function.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QTest>

#include "base/pqUtils.h"
#include "support/formDriver.h"
#include "support/tables.h"
#include "support/virtualDisplay.h"
#include "ui/dialogs/customFields.h"
#include "ui/dialogs/fuDefineExpression.h"
#include "ui/dialogs/fuLineProp.h"
#include "ui/dialogs/fuNewTable.h"
#include "ui/dialogs/fuSelectField.h"
#include "ui/dialogs/fuSetTemplate.h"

namespace pq {
namespace {

using namespace test;
using pqModel::TExpressInfo;
using testing::ElementsAre;
using testing::HasSubstr;

class StyleDialogs : public testing::Test {
 protected:
  StyleDialogs() {
    // One row in each set is enough. The packets supply the field names that the dialogs list, and
    // the detail row the values that an expression is computed from.
    engine.SetMasterData(Variant::Blob{MakePacket({"单据编号", "客户"}, {{"B1", "甲"}})});
    engine.SetDetailData(
        Variant::Blob{MakePacket({"品名", "仓库", "金额"}, {{"螺栓", "一库", "12.5"}})});
  }

  // Presses a button that opens the field dialog, and picks `field` there.
  void Pick(QWidget& form, const char* button, const char* field) {
    // Registered before the click, because the picker opens and closes inside it.
    user.WhenShown("TfmSelectField", [=](QWidget& picker) {
      Screenshot(picker, "TfmSelectField-nameOnly");
      // This button asks for a field name alone, so the kind of field cannot be chosen.
      EXPECT_FALSE(Find(picker, "rgFieldType").isEnabled());
      Choose(picker, "lbFieldList", field);
      Click(picker, "btnOk");
    });
    Click(form, button);
    // The picker was the active window, so the form is activated again before the caller goes on
    // with it.
    form.activateWindow();
  }

  FormDriver user;
  pqEngine::TpqEngine engine;
  // A reference into the engine, which must therefore be declared before it.
  pqModel::TpqTemplate& style = engine.Template();
};

TEST_F(StyleDialogs, EnterDoesNotGetANumberPastItsRange) {
  user.WhenShown("TfmNewTable", [](QWidget& form) {
    Enter(form, "edCol", "60");
    // Return must correct 60 to the limit of 50 and leave the form open. Without the correction
    // the number would leave with the form.
    QTest::keyClick(&Find(form, "edCol"), Qt::Key_Return);
    ASSERT_TRUE(form.isVisible());
    Click(form, "btnOk");
  });
  const auto size = fuNewTable::Execute().value();
  // The rows were not touched and keep the dialog's own value.
  EXPECT_EQ(size.rows, 6);
  EXPECT_EQ(size.columns, 50);

  user.WhenShown("TfmLineProp", [](QWidget& form) {
    // The minus sign is not taken in. The message speaks of 3, and the height is raised to the
    // minimum of 8.
    Enter(form, "edLineHeight", "-3");
    QTest::keyClick(&Find(form, "edLineHeight"), Qt::Key_Return);
    Click(form, "btnOk");
  });
  const auto line = fuLineProp::Execute({20, pqModel::TpqLineKind::kBackCover}).value();
  EXPECT_EQ(line.height, 8);
  // The kind of line passed in comes back unchanged with the new height.
  EXPECT_EQ(line.kind, pqModel::TpqLineKind::kBackCover);
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre(HasSubstr("输入值 60 "), HasSubstr("输入值 3 ")));
}

TEST_F(StyleDialogs, TheFieldDialogBuildsCellTexts) {
  // A row gives the text the cell has now, the clicks, the field and digit to choose, where null
  // means leave alone, and the text expected. With "/^金额A" and a click on rgValueType6 the prefix
  // changes and the digit stays: "\*金额A". For "/^金额2" the choice of "所有位" drops the digit and
  // gives "^金额" without the slash. Text that is no field, such as "合计", comes back as it was.
  const struct {
    const char* current;
    std::vector<const char*> clicks;
    const char* field;
    const char* digit;
    const char* result;
  } cases[] = {
      {"", {}, nullptr, nullptr, "#品名"},
      {"!!金额", {}, nullptr, nullptr, "!!金额"},
      {"合计", {}, nullptr, nullptr, "合计"},
      {"", {"rgValueType3"}, "金额", "元", "/^金额2"},
      {"/^金额A", {"rgValueType6"}, nullptr, nullptr, "\\*金额A"},
      {"/^金额2", {}, nullptr, "所有位", "^金额"},
      {"/^金额2", {"rgFieldType2"}, "页码", nullptr, "`页码"},
      {"#金额", {"rgFieldType0"}, nullptr, nullptr, "#金额"},
      {"@客户", {"cbOnlyFiledName"}, nullptr, nullptr, "客户"},
      {"\\~金额2", {"btnCacel"}, nullptr, nullptr, ""},
  };
  for (const auto& each : cases) {
    user.WhenShown("TfmSelectField", [&](QWidget& form) {
      // The clicks go first, because the kind of field decides what the list offers: "页码" is
      // chosen after rgFieldType2.
      for (const char* button : each.clicks) Click(form, button);
      if (each.field) Choose(form, "lbFieldList", each.field);
      if (each.digit) Choose(form, "lbDigit", each.digit);
      // The row that clicks btnCacel has closed the form already, and its result is an empty text.
      if (form.isVisible()) Click(form, "btnOk");
    });
    EXPECT_EQ(fuSelectField::SelectCellText(engine, Text::FromUtf8(each.current)).ToUtf8(),
              each.result);
  }
}

TEST_F(StyleDialogs, ThePropertiesDialogKeepsWhatTheUserLeavesOrCancels) {
  pqUtils::SetConfig("TopLeftWatermark"_t, "YES"_t);
  // Values that differ from the defaults, so that one the dialog fails to load or to write back
  // shows up in the comparison.
  style.Print = {.FixLineCount = 12,
                 .FenDan = 1,
                 .FenDanField = "#仓库"_t,
                 .FenDanMode = 4,
                 .FenDanBegin = 2,
                 .FenDanEnd = 5,
                 .DetailSortFields = "#金额<降序>;#品名<升序>"_t,
                 .UsePOS = true};
  style.Print.SetDetailSort(true);
  const pqModel::PrintOptions before = style.Print;

  // OK without any change must write back what was loaded.
  user.WhenShown("TfmSetTemplate", [](QWidget& form) { Click(form, "btnOk"); });
  EXPECT_TRUE(fuSetTemplate::Execute(engine, style));
  user.WhenShown("TfmSetTemplate", [](QWidget& form) {
    Click(form, "cbOnePage");
    // With the line count calculated automatically, the field for a fixed one is disabled.
    Click(form, "chkAutoCalLineCount");
    EXPECT_FALSE(Find(form, "edFixLineCount").isEnabled());
    Click(form, "cbDetailSort");
    Click(form, "btnCancel");
  });
  EXPECT_FALSE(fuSetTemplate::Execute(engine, style));

  // One comparison covers both runs: the OK that changed nothing and the cancel after three
  // changes.
  EXPECT_TRUE(style.Print == before);
  EXPECT_TRUE(pqUtils::IsConfigYes("TopLeftWatermark"_t));
  EXPECT_THAT(user.desktop.Messages(), ElementsAre());
}

TEST_F(StyleDialogs, SortFieldsAreAddedOrderedAndDeleted) {
  user.WhenShown("TfmSetTemplate", [&](QWidget& form) {
    Click(form, "cbDetailSort");
    // The second "品名" is refused with a message, so the list is 品名, 仓库, 金额.
    for (const char* field : {"品名", "仓库", "品名", "金额"}) Pick(form, "btnAddField", field);
    // The field added last is the selected one, so 金额 becomes descending, and two steps up take it
    // from third place to first.
    Click(form, "rgDetailSortOrder1");
    Click(form, "btnFieldUp");
    Click(form, "btnFieldUp");
    Screenshot(form, "TfmSetTemplate-sort");
    Choose(form, "lvDetailSortField", "#品名");
    // The Delete key asks first, so the answer must be waiting before the key is pressed.
    user.desktop.WillAnswer(desktop::Answer::kYes);
    QTest::keyClick(&Find(form, "lvDetailSortField"), Qt::Key_Delete);
    Click(form, "btnOk");
  });
  ASSERT_TRUE(fuSetTemplate::Execute(engine, style));
  // The list is stored as one text, with the fields separated by semicolons and each followed by
  // its order in angle brackets.
  EXPECT_EQ(style.Print.DetailSortFields, "#金额<降序>;#仓库<升序>"_t);
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre("该字段【#品名】已存在于列表中!", "你确定要删除选中的明细排序字段？"));
}

TEST_F(StyleDialogs, ASplitBillIsSetUpAfterTheComplaintIsMet) {
  pqUtils::SetWatermarkText("试用版"_t);
  user.WhenShown("TfmSetTemplate", [&](QWidget& form) {
    // Two tables on a page do not go with a split bill. The value is entered first, and the
    // complaint comes with OK.
    Enter(form, "edTablePerPage", "2");
    Click(form, "rgTopLeftWatermark0");
    Click(form, "cbOnePage");
    Screenshot(form, "TfmSetTemplate-general");
    Click(form, "cbFenDan");
    Pick(form, "btnFenDanField", "仓库");
    EXPECT_TRUE(Find<QAbstractButton>(form, "rgFenDanMode0").isChecked());
    // The buttons count from 0 and the stored mode from 1, so the button with the 3 gives
    // FenDanMode 4.
    Click(form, "rgFenDanMode3");
    Enter(form, "edFenDanEnd", "4");
    Click(form, "cbFenDanOnePage");
    Screenshot(form, "TfmSetTemplate-split");
    Click(form, "btnOk");
    // After the complaint the dialog is open with the field at fault in view, although the split
    // settings were used last.
    EXPECT_TRUE(Find(form, "edTablePerPage").isVisible());
    Enter(form, "edTablePerPage", "1");
    Click(form, "btnOk");
  });
  ASSERT_TRUE(fuSetTemplate::Execute(engine, style));
  // Fields not named here have their default values. FenDanBegin is 1 without having been entered.
  const pqModel::PrintOptions expected{.FenDan = 1,
                                       .FenDanOnePage = true,
                                       .FenDanField = "#仓库"_t,
                                       .FenDanMode = 4,
                                       .FenDanBegin = 1,
                                       .FenDanEnd = 4};
  EXPECT_TRUE(style.Print == expected);
  EXPECT_TRUE(pqUtils::IsConfigYes("TopLeftWatermark"_t));
  EXPECT_THAT(user.desktop.Messages(), ElementsAre(HasSubstr("每页表数必须为1")));
}

// With a real mouse and real keys.
TEST(StyleDialogsOnScreen, AFieldPickerThatIsCancelledLeavesTheSplitFieldAsItWas) {
  StartVirtualDisplay();
  StartWindowManager();
  FormDriver user;
  pqEngine::TpqEngine engine;
  engine.SetDetailData(Variant::Blob{MakePacket({"品名", "仓库"}, {{"螺栓", "一库"}})});
  engine.Template().Print = {.FenDan = 1, .FenDanField = "#品名"_t};
  user.WhenShown("TfmSetTemplate", [&](QWidget& form) {
    // Read before the picker opens, to be compared with the text after it was cancelled.
    const std::string chosen = TextOf(form, "edFenDanField");
    // Registered from inside the outer script, so it is waiting when the mouse click opens the
    // picker.
    user.WhenShown("TfmSelectField", [](QWidget& picker) { PressWithKeyboard(picker, "Escape"); });
    ClickWithMouse(form, "btnFenDanField");
    EXPECT_EQ(TextOf(form, "edFenDanField"), chosen);
    EXPECT_EQ(chosen, "#品名");
    ClickWithMouse(form, "btnOk");
  });
  // The template passed in is the engine's own, so the dialog writes to the object that is checked
  // next.
  ASSERT_TRUE(fuSetTemplate::Execute(engine, engine.Template()));
  EXPECT_EQ(engine.Template().Print.FenDanField, "#品名"_t);
  EXPECT_THAT(user.desktop.Messages(), ElementsAre());
}

TEST(CustomFields, TheFirstFaultIsTold) {
  // The rows fix the order of the checks. A field named "qty" with a broken expression is told
  // about its name, a broken one without a type about its syntax, and "tax" without a type about
  // the type, although "Tax" is taken. An expression of blanks and line ends counts as empty. An
  // empty message means the field is accepted.
  const std::pair<TExpressInfo, const char*> cases[] = {
      {{"金额2"_t, "IF(x > 1, 'a', 'b')"_t, 1}, ""},
      {{"_a"_t, "'a' * 2"_t, 1}, ""},
      {{{}, {}, 0}, "字段名称不能为空！请输入"},
      {{"2金额"_t, {}, 0}, "字段名称请用字母或汉字开头"},
      {{"#a"_t, {}, 0}, "字段名称请用字母或汉字开头"},
      {{"qty"_t, " \r\n"_t, 0}, "表达式内容不能为空！请输入"},
      {{"qty"_t, "(1 + 2"_t, 0}, "字段“qty”已存在，不能用于表达式字段名"},
      {{"tax"_t, "(1 + 2"_t, 0}, "表达式语法错：缺少匹配的 ) "},
      {{"tax"_t, "1"_t, 0}, "请选择字段类型"},
      {{"tax"_t, "1"_t, 3}, "相同名称的字段名已存在！"},
  };
  const TExpressInfo others[] = {{"Tax"_t, "2"_t, 3}};
  for (const auto& [field, message] : cases) {
    // Names are compared without regard to case: "qty" clashes with "Qty" among the data fields,
    // and "tax" with "Tax" among the other custom fields.
    const auto refusal = fuDefineExpression::ValidateField(field, {"Qty"_t}, others);
    EXPECT_EQ(refusal ? refusal->message.ToUtf8() : "", message);
  }
}

TEST_F(StyleDialogs, ACustomFieldIsPutTogetherAndComputed) {
  user.WhenShown("TfmDefineExpression", [&](QWidget& form) {
    // The blanks around the name are removed, as the stored field shows.
    Enter(form, "edFieldName", " 简称 ");
    Choose(form, "cbFieldType", "字符数据");
    user.WhenShown("TfmExprFunc", [](QWidget& browser) {
      Choose(browser, "tvList", "数值函数");
      EXPECT_EQ(TextOf(browser, "pSelect"), " 当前函数：Copy");
      Click(browser, "btnOk");
    });
    Click(form, "btnAddFunc");
    Pick(form, "btnSelectDetailField", "品名");
    // The function, the field, the typed text and the button for the bracket each add at the
    // cursor. Together they give " Copy( 品名, 1, 2 ) ".
    Type(Find(form, "mmExpress"), ", 1, 2");
    Click(form, ")");
    // Enter presses the button that has the focus. As OK it would drop the field.
    form.activateWindow();
    Find(form, "btnAdd").setFocus();
    QApplication::processEvents();
    QTest::keyClick(&Find(form, "btnAdd"), Qt::Key_Return);
    Screenshot(form, "TfmDefineExpression-filled");
    // Typed after the field was added and not applied with a button, so OK must leave the stored
    // expression alone.
    Enter(form, "mmExpress", "never applied");
    Click(form, "btnHelp");
    Click(form, "btnOk");
  });
  ASSERT_TRUE(fuDefineExpression::Execute(engine, style.Print.Expressions));
  EXPECT_THAT(style.Print.Expressions,
              ElementsAre(TExpressInfo{"简称"_t, " Copy( 品名, 1, 2 ) "_t, 1}));
  engine.AddExpressionFields();
  // Column 3 follows the three columns of the packet. A length of 2 takes one Chinese character
  // out of "螺栓", not two.
  EXPECT_EQ(engine.DetailSet().AsText(0, 3), "螺"_t);
  // btnHelp opened a file, which has to exist.
  EXPECT_TRUE(std::filesystem::exists(user.desktop.Seen().opened.at(0)));
}

TEST_F(StyleDialogs, CustomFieldsAreModifiedAndDeletedOnlyWhenSelected) {
  std::vector<TExpressInfo> fields{
      {"甲"_t, "1"_t, 3}, {"乙"_t, "2 +\r\n3"_t, 6}, {"丙"_t, "4"_t, 3}};
  user.WhenShown("TfmDefineExpression", [&](QWidget& form) {
    // The type of 乙 changes from 6 to 3. Renaming it to 丙 is then refused, since that name is
    // taken, and 乙 keeps its name.
    Choose(form, "lbFields", "乙");
    Choose(form, "cbFieldType", "整型数据");
    Click(form, "btnModify");
    Enter(form, "edFieldName", "丙");
    Click(form, "btnModify");
    Choose(form, "lbFields", "甲");
    user.desktop.WillAnswer(desktop::Answer::kYes);
    Click(form, "btnDelete");
    // After the deletion no field is selected, so neither button has anything to work on.
    EXPECT_FALSE(Find(form, "btnModify").isEnabled() || Find(form, "btnDelete").isEnabled());
    Click(form, "btnOk");
  });
  ASSERT_TRUE(fuDefineExpression::Execute(engine, fields));
  user.WhenShown("TfmDefineExpression", [&](QWidget& form) {
    user.desktop.WillAnswer(desktop::Answer::kYes);
    // Everything is deleted inside the dialog, but the cancel keeps that from the caller's list.
    Click(form, "btnDeleteAll");
    Click(form, "btnCancel");
  });
  EXPECT_FALSE(fuDefineExpression::Execute(engine, fields));

  // The line break inside the expression of 乙 has survived the change of its type.
  EXPECT_THAT(fields,
              ElementsAre(TExpressInfo{"乙"_t, "2 +\r\n3"_t, 3}, TExpressInfo{"丙"_t, "4"_t, 3}));
  EXPECT_EQ(user.desktop.Messages().at(0), "相同名称的字段名已存在！");
}

}  // namespace
}  // namespace pq
