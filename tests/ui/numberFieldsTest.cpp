// Numbers typed out of range, in every dialog that asks for one, with a real mouse on OK.
#include <gmock/gmock.h>

#include <QApplication>

#include "engine/pqEngine.h"
#include "support/formDriver.h"
#include "support/styles.h"
#include "support/virtualDisplay.h"
#include "ui/dialogs/cellDialogs.h"
#include "ui/dialogs/fuLineProp.h"
#include "ui/dialogs/fuNewTable.h"
#include "ui/dialogs/fuPageSetup.h"
#include "ui/dialogs/fuPrintDialog.h"
#include "ui/dialogs/fuSetTemplate.h"

namespace pq {
namespace {

using namespace test;
using testing::ElementsAre;

// One dialog with one numeric field: typed lies outside the range and message tells the value it
// is corrected to. The strings form, field and ok are object names by which the widgets are found.
struct OutOfRange {
  const char* form;
  const char* field;
  const char* typed;
  const char* ok;
  const char* message;
  // Opens the form and gives whether it was closed with OK.
  std::function<bool()> open;
};

// The objects that the dialogs work on live as long as the test.
struct Fixture {
  pqEngine::TpqEngine engine;
  std::unique_ptr<pqModel::TpqTemplate> style = MakeStyle({{"a", "b"}});
  // The editor refers to the style, so style has to be declared, and thus built, before it.
  pqEditor::TpqEditor editor{*style};
  pqPrinters::TpqPageSetting setting = [] {
    pqPrinters::TpqPageSetting a4;
    a4.PaperID = pqPrinters::kA4PaperId;
    // Paper sizes are in tenths of a millimetre: 2100 by 2970 is 210.0 by 297.0 mm.
    a4.Width = 2100;
    a4.Height = 2970;
    return a4;
  }();
  // The limit of 3 copies is where the range [1, 3] in the print dialog's message comes from.
  pqOutput::PrintRequest request{.maxCopies = 3, .pageCount = 2};
};

Fixture& Objects() {
  // Built on the first call, which comes from a running test and not from the initialisation of
  // kCases. The one instance is shared by the tests of a process, so changes made by one dialog
  // are seen by later ones.
  static Fixture fixture;
  return fixture;
}

// Values below the range go up to its minimum and values above it down to its maximum. Each open
// turns the dialog's own result into a bool; for the split dialog, whose smallest count is 2, more
// than 1 means OK.
const OutOfRange kCases[] = {
    {"TfmPrintDialog", "CopiesEdit", "5", "btnOK", "输入值 5 超出范围[1, 3]，已修正为 3",
     [] {
       return fuPrintDialog::AskPrintOptions(*pqPrinters::Printer(), Objects().request).has_value();
     }},
    {"TfmNewTable", "edCol", "60", "btnOk", "输入值 60 超出范围[1, 50]，已修正为 50",
     [] { return fuNewTable::Execute().has_value(); }},
    {"TfmLineProp", "edLineHeight", "5", "btnOk", "输入值 5 超出范围[8, 65535]，已修正为 8",
     [] { return fuLineProp::Execute({20}).has_value(); }},
    {"TfmSplitCell", "VSplitCount", "60", "btnOk", "输入值 60 超出范围[2, 50]，已修正为 50",
     [] { return fuSplitCell::Execute(Qt::Vertical) > 1; }},
    {"TfmSetPadding", "edTopPadding", "9", "btnOk", "输入值 9 超出范围[0, 5]，已修正为 5",
     [] {
       Objects().editor.SelectCell(&Objects().style->GetCellAt(0, 0));
       return fuSetPadding::Execute(Objects().editor, Objects().style->GetCellAt(0, 0));
     }},
    {"TfmSetTemplate", "edTablePerPage", "0", "btnOk", "输入值 0 超出范围[1, 50]，已修正为 1",
     [] { return fuSetTemplate::Execute(Objects().engine, Objects().engine.Template()); }},
    {"TfmPageSetup", "seprintCount", "1001", "btnOK",
     "输入值 1001 超出范围[1, 1000]，已修正为 1000",
     [] { return fuPageSetup::Execute(Objects().setting); }},
};

class NumberFields : public testing::TestWithParam<std::tuple<OutOfRange, Press>> {};

TEST_P(NumberFields, AClickOnOkTellsOfTheCorrectionAndKeepsTheDialogOpen) {
  // The bindings refer to the parameter, which outlives the handler that captures them.
  const auto& [each, press] = GetParam();
  StartVirtualDisplay();
  StartWindowManager();
  FormDriver user;
  user.WhenShown(each.form, [&](QWidget& form) {
    Enter(form, each.field, each.typed);
    ClickWithMouse(form, each.ok, press);
    // A failed assertion leaves just this lambda, which skips the second click on a form that is
    // already closed.
    ASSERT_TRUE(form.isVisible());
    EXPECT_THAT(user.desktop.Messages(), ElementsAre(each.message));
    EXPECT_EQ(QApplication::focusWidget(), &Find(form, each.field));
    // The field now holds the corrected value, so the same click closes the dialog without another
    // message.
    ClickWithMouse(form, each.ok, press);
  });
  EXPECT_TRUE(each.open());
  EXPECT_THAT(user.desktop.Messages(), ElementsAre(each.message));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, NumberFields,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Press::kApart, Press::kTogether)),
                         [](const auto& test) {
                           // Test names must be unique, which holds as long as a form appears once
                           // in kCases; "Apart" and "Together" tell its two runs apart.
                           return std::string(std::get<0>(test.param).form) +
                                  (std::get<1>(test.param) == Press::kApart ? "Apart" : "Together");
                         });

// Margins that meet on the paper, as when 20 is typed meaning millimetres: the dialog says so and
// stays open until they leave room.
TEST(PageSetup, AClickOnOkRefusesMarginsThatLeaveNoPaperAndKeepsTheDialogOpen) {
  StartVirtualDisplay();
  StartWindowManager();
  FormDriver user;
  // A copy, so that the margins set here do not reach the shared setting.
  pqPrinters::TpqPageSetting setting = Objects().setting;
  for (const int side : {pqPrinters::kLeftMargin, pqPrinters::kTopMargin, pqPrinters::kRightMargin,
                         pqPrinters::kBottomMargin}) {
    // Margins are whole millimetres, unlike the paper size in tenths, while the dialog's fields
    // take centimetres: "20" typed becomes 200 mm.
    setting.SetMargin(side, 20);
  }
  const char* const refusal =
      "页边距之间没有可打印的区域：纸张 210.0 × 297.0 毫米，左右边距 20.0 + 20.0 毫米，上下边距 "
      "200.0 + 150.0 毫米";
  user.WhenShown("TfmPageSetup", [&](QWidget& form) {
    Enter(form, "TopEdit", "20");
    // Top 200 and bottom 150 make 350 mm on a sheet 297 mm high, so no paper is left between them.
    Enter(form, "BottomEdit", "15");
    ClickWithMouse(form, "btnOK");
    ASSERT_TRUE(form.isVisible());
    Screenshot(form, "TfmPageSetup-margins");
    EXPECT_THAT(user.desktop.Messages(), ElementsAre(refusal));
    EXPECT_EQ(QApplication::focusWidget(), &Find(form, "TopEdit"));
    // 1.5 is 15 mm; 200 + 15 leaves 82 mm of the height, and the second click is accepted.
    Enter(form, "BottomEdit", "1.5");
    ClickWithMouse(form, "btnOK");
  });
  EXPECT_TRUE(fuPageSetup::Execute(setting));
  // Still one refusal, so the accepted click added no message.
  EXPECT_THAT(user.desktop.Messages(), ElementsAre(refusal));
  EXPECT_EQ(setting.Margin(pqPrinters::kTopMargin), 200);
  EXPECT_EQ(setting.Margin(pqPrinters::kBottomMargin), 15);
}

}  // namespace
}  // namespace pq
