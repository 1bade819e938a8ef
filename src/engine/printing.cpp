// The engine's roads to the printer and to the POS library.
#include "base/pqUtils.h"
#include "engine/pqEngine.h"
#include "output/printerOutput.h"
#include "platform/core/scope.h"
#include "printing/pqPOSPrint.h"
#include "printing/printerSetup.h"

namespace pq::pqEngine {
namespace {

using pqPOSPrint::PosAction;
using pqProgressor::TpqProgressor;

// Tells the user when it does.
bool PrintOnceRuleRefuses() {
  if (!pqUtils::IsConfigYes("PrintOnlyOnce"_t) || GetPrintTimes() <= 0) return false;
  const Text message = pqUtils::GetConfig("PrintOnlyOnceMessage"_t);
  vlUtils::ShowInfo(message.IsEmpty() ? "该报表已经打印过一次，不能再打印"_t : message);
  return true;
}

// False when the library did not do it.
bool HandOverToPos(TpqEngine& engine, PosAction action) {
  // Here, unlike in PrintLimitReached, a limit of 0 is a limit.
  const int limit = GetPrintTimesLimit();
  pqPOSPrint::SetPosPrintLimit(limit >= 0);
  if (limit >= 0) {
    pqPOSPrint::SetPosPrintLimitTimes(
        static_cast<int>(std::clamp<int64_t>(limit - TimesUsed(), 0, limit)));
  }
  const bool done = pqPOSPrint::PosPrint(engine.POSDataFileName(engine.GetStyleIndex()),
                                         engine.GetMasterData(), engine.GetDetailData(), action);
  AddPrintTimes(pqPOSPrint::GetPosPrintCount());
  return done;
}

// The preview and the designer print from windows that may have stayed open while printers came
// and went, and the dialog offers the printers of the list.
void RenewChangedPrinters() {
  if (pqPrinters::PrintersChanged()) pqPrinters::FreePrinters();
}

}  // namespace

void TpqEngine::Print() {
  PagesPrinted = 0;
  if (PrintOnceRuleRefuses() || PrintLimitReached()) return;
  RenewChangedPrinters();
  if (isPreviewingContent_) return PrintPages();
  if (PrintPOS()) return;

  const pqPrinters::PrinterScope scope;
  if (!pqOutput::MakePrinterReady(Template())) return;
  Setup().SetCopies(Template().Print.Copies);
  Setup().SetCollate(true);
  DoPrint();
}

void TpqEngine::DoPrint() {
  TpqProgressor progress;
  PagesPrinted = 0;
  if (PrintWhileGenerating(progress)) return;
  Prepare(&progress);
  progress.SetCaption("开始打印"_t);
  PrintPages(&progress);
}

void TpqEngine::PrintPages(TpqProgressor* progress) {
  PagesPrinted = 0;
  GenerateAgainAfterPrint(progress);
  pqOutput::TpqPrinterOutput output(content_, Setup());
  if (AsksForOptions()) output.Dialog = &Windows();
  output.MaxCopies = GetPrintTimesLimit();
  output.Progress = progress;
  CountPrintout(output.Execute());
}

bool TpqEngine::PrintWhileGenerating(TpqProgressor& progress) {
  EnsureTemplate();
  EnsureData();
  if (isGenerated_ || AsksForOptions()) return false;
  pqOutput::TpqPrinterOutput output(content_, Setup());
  output.Progress = &progress;
  // Also after a failure on the way, once the pages have been generated.
  const OnExit forget([this] {
    if (!content_.HoldsAllPages()) ForgetPrintedPages();
  });
  const std::optional<pqOutput::Printout> printout = output.ExecuteWhileGenerating(
      [&](const pqModel::PageSink& sink) { Generate(&progress, sink); });
  if (printout) CountPrintout(*printout);
  return printout.has_value();
}

bool TpqEngine::AsksForOptions() {
  return ShowPrintDialog && !PrintWithoutDialog && !Template().Print.QuickPrint;
}

void TpqEngine::CountPrintout(const pqOutput::Printout& printout) {
  PagesPrinted = printout.pages;
  AddPrintTimes(printout.copies);
}

void TpqEngine::PrintFromPreview() {
  if (!PrintLimitReached() && pqOutput::PrintCurrentPage(content_)) AddPrintTimes(1);
}

void TpqEngine::PrintTemplatePage() { pqOutput::PrintCurrentPage(Template()); }

void TpqEngine::PrintContent() {
  const pqPrinters::PrinterScope scope;
  GenerateAgainAfterPrint();
  content_.ApplyToPrinter();
  PrintPages();
}

bool TpqEngine::PrintLimitReached() {
  const int limit = GetPrintTimesLimit();
  if (limit < 1 || TimesUsed() < limit) return false;
  vlUtils::ShowInfoFmt("打印和导出次数已达到上限（%d 次），不能再打印或导出"_t, limit);
  return true;
}

void TpqEngine::ReleasePrinters() { pqPrinters::FreePrinters(); }

bool TpqEngine::IsPOSTemplate() {
  EnsureTemplate();
  return Template().Print.UsePOS && pqPOSPrint::PosPrintAvailable();
}

bool TpqEngine::PrintPOS() {
  if (!IsPOSTemplate()) return false;
  const TpqProgressor progress("开始POS打印"_t, 0);
  POSPrint();
  return true;
}

Text TpqEngine::POSDataFileName(int styleIndex) const {
  return pqUtils::MakeTemplateName(TemplateName(), "dat"_t, styleIndex);
}

void TpqEngine::POSPrint() {
  // A till on which POS printing is switched off prints no receipts, and that is no failure.
  if (!HandOverToPos(*this, PosAction::kPrint) && pqPOSPrint::ReadPosType() != 0) {
    throw Exception("POS打印失败，请检查POS打印机"_t);
  }
}

void TpqEngine::POSPreview() { HandOverToPos(*this, PosAction::kDesign); }

IpqPrinterSetup& TpqEngine::Setup() {
  if (!PrinterSetup) PrinterSetup = Ref<IpqPrinterSetup>::Adopt(new pqPrinters::TpqPrinterSetup);
  return *PrinterSetup;
}

}  // namespace pq::pqEngine
