// Calls that reach a report while it is in the middle of an operation.
#include <gmock/gmock.h>

#include "facade/pqFacade.h"
#include "printing/pqPrinters.h"
#include "support/failure.h"
#include "support/formDriver.h"
#include "support/reportHost.h"
#include "support/styles.h"

namespace pq::test {
namespace {

using pqFacade::TpqFacade;
using testing::ElementsAre;

const std::string kBusy = "报表正在执行其它操作，请先等待";
const std::vector<std::string> kBill = {"销售单 A1\n货1\n"};

class Reentry : public testing::Test {
 protected:
  Reentry() {
    StoreBillStyle(*report);
    report->Engine().GetTemplateStore().SaveStyle("退货单"_t, 0, {},
                                                  MakeStyle({{"退货单"}})->SaveToStream());
    LoadBill(*report, "A1", 1);
  }

  void OnExpand(std::function<void(IpqReport&)> handler) {
    onExpand = std::move(handler);
    report->SetExpandCallback(
        {[](void* test, IpqReport* caller) { static_cast<Reentry*>(test)->onExpand(*caller); },
         this});
  }

  FormDriver user;
  Ref<TpqFacade> report = MakeRef<TpqFacade>();
  std::function<void(IpqReport&)> onExpand;
};

TEST_F(Reentry, TheCallbackStartsNoOperationButMayReleaseTheReport) {
  OnExpand([&](IpqReport& caller) {
    caller.Print();
    EXPECT_EQ(FailureOf([&] { caller.PrintContent(); }), kBusy);
    EXPECT_EQ(FailureOf([&] { caller.EndBatchPrint(); }), kBusy);
    report = {};
  });
  report->PrintWithoutDialog();
  EXPECT_THAT(user.desktop.Messages(), ElementsAre("打印时出错！" + kBusy));
  EXPECT_EQ(PrintedTexts(), JobTexts{kBill});
}

TEST_F(Reentry, ATemplateThatTheCallbackOpensIsTheOnePrintedNext) {
  OnExpand([](IpqReport& caller) {
    IpqTemplateIntf* style = nullptr;
    caller.OpenTemplate("退货单"_t.Gbk().c_str(), &style);
  });
  report->SetShowPrintDialog(false);
  report->Print();
  report->SetExpandCallback({});
  report->LoadData(WideText(BillJson("A2", 1)), 0, false);
  report->Print();
  EXPECT_THAT(PrintedTexts().back(), ElementsAre("退货单\n"));
}

TEST_F(Reentry, ThePreviewKeepsItsBillWhateverTheHostDoesMeanwhile) {
  user.WhenShown("TfmPreview", [&](QWidget& form) {
    LoadBill(*report, "A2", 5);
    report->Design();
    IpqContentIntf* content = nullptr;
    EXPECT_EQ(FailureOf([&] { report->BeginContent(&content); }), kBusy);
    report->SetTemplateName(ToShortString("退货单"_t));
    EXPECT_EQ(report->GetStyleIndex(), 0);

    user.WhenShown("TfmPrintDialog", [](QWidget& dialog) { Click(dialog, "btnOK"); });
    Click(form, "btnPrint");
    Click(form, "btnClose");
  });
  report->Preview();
  EXPECT_THAT(user.desktop.Messages(),
              ElementsAre("加载数据时出错！" + kBusy, "设计时出错！" + kBusy));
  EXPECT_EQ(PrintedTexts(), JobTexts{kBill});
}

TEST_F(Reentry, AReportReleasedUnderThePreviewOfItsOwnPagesLastsUntilThatCloses) {
  IpqContentIntf* content = nullptr;
  report->BeginContent(&content);
  content->AppendLine()->AppendCell()->SetText(ToShortString("页"_t));
  report->NextPage();
  user.WhenShown("TfmPreview", [&](QWidget& form) {
    report = {};
    Click(form, "btnPrintCurrent");
    Click(form, "btnClose");
  });
  report->PreviewContent();
  EXPECT_EQ(PrintedTexts(), (JobTexts{{"页\n"}}));
}

TEST_F(Reentry, AnotherReportDoesNotMoveTheBillToItsOwnPrinter) {
  constexpr int kFirstInstalled = 2;
  user.WhenShown("TfmPrintDialog", [&](QWidget& dialog) {
    Choose(dialog, "cboPrinters", "PDF");
    const auto other = MakeRef<TpqFacade>();
    LoadBill(*other, "A2", 1);
    other->PrintWithoutDialog();
    Click(dialog, "btnOK");
  });
  report->Print();
  EXPECT_EQ(SetupOf(*report)->GetPrinterIndex(), kFirstInstalled);
}

TEST_F(Reentry, NoBillGetsIntoTheOpenJobOfAnother) {
  report->Engine().Prepare();
  pqPrinters::Printer()->BeginDoc();
  report->PrintWithoutDialog();
  EXPECT_EQ(LastError(*report), "上次打印未完成，请先等待");
  EXPECT_TRUE(pqPrinters::Printer()->Printing());
}

}  // namespace
}  // namespace pq::test
