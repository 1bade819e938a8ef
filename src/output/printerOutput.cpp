#include "output/printerOutput.h"

#include <climits>

#include "base/pqResource.h"
#include "model/coordinates.h"
#include "output/pageDrawer.h"
#include "output/pageSelection.h"
#include "platform/canvas/picture.h"
#include "platform/canvas/recording.h"
#include "platform/core/memory.h"
#include "platform/core/processors.h"
#include "platform/core/scope.h"
#include "platform/core/shortcuts.h"
#include "platform/desktop/application.h"
#include "platform/variant/interfaces.h"

namespace pq::pqOutput {
namespace {

// Pages from which painting decides the time of a print, and so is worth threads of its own: below
// that, what each thread loads and each part embeds costs more than the threads save. Measured
// on the ledger against the drawer's two threads, on three processors and on fifteen: 100 pages
// were up to 8 % slower on painting threads, 200 pages 6 to 12 % faster, 500 pages 21 % faster.
constexpr int kLongPrint = 200;

canvas::Painting PaintingFor(int pageCount) {
  return pageCount >= kLongPrint && canvas::PaintersThatPay() > 0 ? canvas::Painting::kOnThreads
                                                                  : canvas::Painting::kHere;
}

// A document that paints on threads records each page where it is drawn, which then is the thread
// that prints: handing the pages with their lines to a drawing thread of their own cost more than
// recording them here. A shorter print on two processors or more, or one whose painters cannot
// be had, pays for a gathering thread and a painting thread. Where threads do not pay, or cannot be
// had, the pages are drawn on the thread that prints.
PageDrawer::Gathering GatheringFor(canvas::Painting painting) {
  constexpr uint64_t kAddressSpaceOfDrawer = uint64_t{192} << 20;
  if (!shortcuts::Enabled() || UsableProcessors() < 2 || painting == canvas::Painting::kOnThreads ||
      !HasAddressSpaceFor(kAddressSpaceOfDrawer)) {
    return PageDrawer::Gathering::kHere;
  }
  return PageDrawer::Gathering::kOnThread;
}

using pqModel::PageSettings;
using pqModel::PaperNaming;
using pqModel::TpqModel;
using pqPrinters::PaperSetting;
using pqPrinters::TpqPrinter;

bool CheckPrinter(TpqPrinter& printer) {
  // The host's event loop runs under the progress window, and may start another report's print.
  if (printer.Printing()) throw Exception("上次打印未完成，请先等待"_t);
  if (printer.CheckReady(pqPrinters::ShowMessage::kYes)) return false;
  // The virtual printer only lends its papers to the designer.
  if (printer.PrinterIndex() == pqPrinters::kVirtualPrinterIndex) {
    printer.SetPrinterIndex(pqPrinters::kDefaultPrinterIndex);
  }
  return true;
}

bool IsPaused(const TpqPrinter& printer) {
  const std::optional<spooler::PrinterState> state = printer.State();
  return state && state->status == spooler::PrinterStatus::kPaused;
}

JobOptions ReadOptions(IpqPrinterSetup& setup) {
  return {.pages = FromHostText(setup.GetPages()),
          .subset = static_cast<PageSubset>(setup.GetPageSubset()),
          .copies = setup.GetCopies(),
          .collate = setup.GetCollate(),
          .scale = setup.GetScale(),
          .scalePaper = {setup.GetScalePaper(), setup.GetScaleWidth(), setup.GetScaleHeight()},
          .offsetTop = setup.GetOffsetTop(),
          .offsetLeft = setup.GetOffsetLeft()};
}

void WriteOptions(IpqPrinterSetup& setup, const JobOptions& options) {
  setup.SetPages(options.pages.Gbk().c_str());
  setup.SetPageSubset(static_cast<int>(options.subset));
  setup.SetCopies(options.copies);
  setup.SetCollate(options.collate);
  setup.SetScale(std::max(options.scale, 1));
  setup.SetScalePaper(options.scalePaper.id);
  setup.SetScaleWidth(options.scalePaper.width);
  setup.SetScaleHeight(options.scalePaper.height);
  setup.SetOffsetTop(options.offsetTop);
  setup.SetOffsetLeft(options.offsetLeft);
}

PaperSetting PaperOf(const PageSettings& page, int paperId) {
  return {paperId, page.PaperWidth, page.PaperHeight, page.PaperBin, page.IsLandscape()};
}

PaperSetting TurnedLike(const PageSettings& page, const ScalePaper& scalePaper) {
  PaperSetting paper{scalePaper.id, scalePaper.width, scalePaper.height, page.PaperBin,
                     page.IsLandscape()};
  if (paper.landscape) std::swap(paper.width, paper.height);
  return paper;
}

bool PrintsAllPagesOnce(const JobOptions& options) {
  return options.pages.IsEmpty() && options.subset == PageSubset::kAll &&
         (!options.collate || options.copies == 1);
}

// A continuous bill goes on A2 where the printer has that paper, unless it would be cut.
void PreferA2(PageSettings& page, const TpqPrinter& printer) {
  constexpr Size kA2{4200, 5940};
  if (page.PaperWidth > kA2.width || page.PaperHeight > kA2.height) return;
  if (!printer.PrinterInfo().IndexOfPaperName("A2"_t)) return;
  page.PaperName = "A2"_t;
  page.PaperWidth = kA2.width;
  page.PaperHeight = kA2.height;
}

// The cells, which may have been gathered already, and the watermark.
void DrawContent(TpqModel& page, canvas::Canvas& canvas, const canvas::Recording* cells) {
  if (!cells) return page.PrintPage(canvas);
  canvas.DrawRecording(*cells);
  page.DrawWatermark(canvas, pqModel::WatermarkTarget::kPrinter);
}

// Scales the page as a whole to the paper of the open job. A picture that cannot be drawn is told
// by its own message, which names it: the printer is not at fault.
void DrawPage(TpqModel& page, TpqPrinter& printer, const canvas::Recording* cells) {
  std::exception_ptr pictureError;
  WithErrorPrefix("打印失败，请检查打印机：\r"_t, [&] {
    printer.NewPage();
    printer.MapPage({page.Page.PageWidth, page.Page.PageHeight});
    try {
      DrawContent(page, printer.Canvas(), cells);
    } catch (const canvas::EPictureError&) {
      pictureError = std::current_exception();
      return;
    }
    printer.EndPage();
  });
  if (pictureError) std::rethrow_exception(pictureError);
}

}  // namespace

Printout TpqPrinterOutput::Execute() {
  if (!MakePrinterReady(report_)) return {};
  const std::optional<JobOptions> options = Dialog ? AskUser() : TakeSetup();
  if (!options) return {};
  report_.Print.Reserved3 = options->offsetTop;
  report_.Print.Reserved4 = options->offsetLeft;
  return PrintPages(*options);
}

std::optional<JobOptions> TpqPrinterOutput::AskUser() {
  if (Progress) Progress->Finish();
  const PrintRequest request{.proposed = {.copies = report_.Print.Copies,
                                          .collate = setup_.GetCollate(),
                                          .offsetTop = report_.Print.Reserved3,
                                          .offsetLeft = report_.Print.Reserved4},
                             .maxCopies = MaxCopies,
                             .pageCount = report_.TotalPages,
                             .paperName = report_.Page.PaperName,
                             .paper = PaperOf(report_.Page, printer_->PaperID())};
  const int formerPrinter = printer_->PrinterIndex();
  std::optional<JobOptions> options = Dialog->AskPrintOptions(*printer_, request);
  if (!options) return std::nullopt;
  // The printer chosen in the dialog is held to the check that the first one passed.
  if (printer_->PrinterIndex() != formerPrinter && !CheckPrinter(*printer_)) return std::nullopt;
  FollowChosenPrinter(formerPrinter);

  // Remembered as numbers, "all pages" would cut off the next, longer bill.
  if (options->pages == Format("1-%d"_t, report_.TotalPages)) options->pages = {};
  WriteOptions(setup_, *options);
  setup_.SetPrinterIndex(printer_->PrinterIndex());
  return options;
}

std::optional<JobOptions> TpqPrinterOutput::TakeSetup() {
  if (printer_->List().IndexOf(report_.Page.PrinterName) < 0) {
    const int formerPrinter = printer_->PrinterIndex();
    printer_->SelectPrinter(setup_.GetPrinterIndex());
    FollowChosenPrinter(formerPrinter);
    // A paused queue would hold the job unseen. One that refuses jobs tells why itself, when the
    // job is sent.
    if (printer_->PrinterIndex() != formerPrinter && IsPaused(*printer_) &&
        printer_->CheckReady(pqPrinters::ShowMessage::kYes)) {
      return std::nullopt;
    }
  }
  return ReadOptions(setup_);
}

// So that the next print of the same pages, from the preview, goes to that printer too.
void TpqPrinterOutput::FollowChosenPrinter(int formerPrinter) {
  if (printer_->PrinterIndex() == formerPrinter) return;
  report_.Page.PrinterName = printer_->PrinterName();
  report_.Page.UsePrinterName = true;
}

Printout TpqPrinterOutput::PrintPages(const JobOptions& options) {
  const std::vector<int> pages = SelectPages(options.pages, options.subset, report_.TotalPages);
  // A choice kept from an earlier, longer bill, or set by the host, may name no page of this one.
  if (pages.empty() && report_.TotalPages > 0) throw Exception(NoPageChosen(report_.TotalPages));
  const int rounds = options.collate ? options.copies : 1;
  if (pages.empty() || rounds < 1) return {};
  const int total = static_cast<int>(std::min<int64_t>(std::ssize(pages) * rounds, INT_MAX));

  pqProgressor::TpqProgressor ownProgress;
  pqProgressor::TpqProgressor& progress = Progress ? *Progress : ownProgress;
  progress.Start("正在打印"_t);
  progress.SetMax(total);
  progress.SetPosition(0);

  BeginJob(options);
  const pqPrinters::JobGuard guard(*printer_);
  const canvas::Painting painting = PaintingFor(total);
  for (int printed = 0; printed < total; ++printed) {
    progress.ShowPage("打印"_t, printed + 1, total);
    RestorePage(pages[printed % pages.size()]);
    PrintPage(report_, options.scalePaper, painting);
    progress.StepIt();
    if ((printed + 1) % std::ssize(pages) == 0 && printed + 1 < total) EndCopyOnItsOwnSheet();
  }
  printer_->EndDoc();
  return {total, std::max(options.copies, 0)};
}

std::optional<Printout> TpqPrinterOutput::ExecuteWhileGenerating(
    const std::function<void(const pqModel::PageSink&)>& generate) {
  Assert(!Dialog);
  if (!PrintsAllPagesOnce(ReadOptions(setup_))) return std::nullopt;
  desktop::EnsureApplication();  // Here, since the drawer's threads must not make it.

  const pqPrinters::JobGuard guard(*printer_);
  // Settled at the first page, which brings the document's own printer.
  std::optional<JobOptions> options;
  std::optional<PageDrawer> drawer;
  // Once a page has to wait for the values of a later one, so do all pages after it.
  std::optional<int> firstWaiting;
  generate([&](int pageNo) {
    if (pageNo == 1 && (options = StartPrinting())) StartDrawer(drawer, options->scalePaper);
    // Decided before the placeholders are filled in, which the stored page must keep.
    if (!options || firstWaiting || !report_.FinishPage(pageNo)) {
      if (options && !firstWaiting) firstWaiting = pageNo;
      return false;
    }
    drawer->Add(report_);
    return true;
  });
  if (!options) return Printout{};

  for (int pageNo = firstWaiting.value_or(INT_MAX); pageNo <= report_.TotalPages; ++pageNo) {
    RestorePage(pageNo);
    drawer->Add(report_);
  }
  // Before the job leaves: a stored page that cannot be read back fails the print, as it used to.
  // The pages that waited have been read back already.
  if (!firstWaiting && report_.HoldsPage(report_.TotalPages)) RestorePage(report_.TotalPages);
  drawer->Finish();
  return Printout{report_.TotalPages, std::max(options->copies, 0)};
}

void TpqPrinterOutput::StartDrawer(std::optional<PageDrawer>& drawer,
                                   const ScalePaper& scalePaper) {
  // Loading a long document leaves much of the heap free, and the drawer's threads take their own.
  if (report_.TotalPages >= kLongPrint) ReturnFreeMemory();
  const canvas::Painting painting = PaintingFor(report_.TotalPages);
  drawer.emplace(
      GatheringFor(painting), printer_->TextColorsOfJobs(),
      [this, scalePaper, painting](TpqModel& page, const canvas::Recording* cells) {
        PrintPage(page, scalePaper, painting, cells);
      },
      [this] { printer_->EndDoc(); }, [this] { printer_->Abort(); });
}

std::optional<JobOptions> TpqPrinterOutput::StartPrinting() {
  if (!MakePrinterReady(report_)) return std::nullopt;
  const std::optional<JobOptions> options = TakeSetup();
  if (options) BeginJob(*options);
  return options;
}

void TpqPrinterOutput::BeginJob(const JobOptions& options) {
  const Text& name = report_.TemplateName;
  printer_->SetTitle(name.IsEmpty() ? pqResource::LoadResString(pqResource::kDefaultJobTitle)
                                    : name);
  printer_->SetCopies(options.collate ? 1 : std::max(options.copies, 1));
}

// Collated copies go in one job. On both sides of the sheet, a copy of an odd number of pages would
// leave the back of its last sheet to the next copy, and the copies could not be handed out apart.
void TpqPrinterOutput::EndCopyOnItsOwnSheet() {
  if (printer_->PageNumber() % 2 == 0 || !printer_->PrintsTwoSided()) return;
  printer_->NewPage();
  printer_->EndPage();
}

// Whoever called the print shows the failure, so the user sees it once.
void TpqPrinterOutput::RestorePage(int pageNo) {
  try {
    report_.RestorePage(pageNo);
  } catch (const Exception&) {
    throw Exception(Format(pqResource::LoadResString(pqResource::kPrintPageFailed), pageNo));
  }
}

void TpqPrinterOutput::PrintPage(TpqModel& page, const ScalePaper& scalePaper,
                                 canvas::Painting painting, const canvas::Recording* cells) {
  const ScopedValue asStored(page.Page, page.Page);
  const bool isScaled = scalePaper.id >= 0;
  if (page.IsContinuous()) {
    page.Page.PaperHeight = page.PaperHeightForLines();
    if (!isScaled) PreferA2(page.Page, *printer_);
  }

  const int ownPaperId = page.FindPaper(PaperNaming::kKeepName);
  UsePaper(isScaled ? TurnedLike(page.Page, scalePaper) : PaperOf(page.Page, ownPaperId), painting);
  // A page that took the size of the scale paper would be cropped instead of scaled.
  if (!isScaled || page.IsContinuous()) page.FitPageToPrinter();
  DrawPage(page, *printer_, cells);
}

// A job has one paper, so another paper begins another job.
void TpqPrinterOutput::UsePaper(const PaperSetting& paper, canvas::Painting painting) {
  if (paper == paperOfJob_) return;
  paperOfJob_ = paper;
  if (!printer_->SamePaper(paper)) {
    printer_->HoldDoc();
    printer_->SetPageSetting(paper, pqPrinters::Force::kYes);
  }
  printer_->BeginDoc(painting);
}

bool PrintCurrentPage(TpqModel& page) {
  const pqPrinters::PrinterScope scope;
  const auto printer = pqPrinters::Printer();
  if (!CheckPrinter(*printer)) return false;
  if (printer->Title().IsEmpty()) {
    printer->SetTitle(pqResource::LoadResString(pqResource::kUntitledJob));
  }
  printer->SetCopies(1);

  // The page may be the style that the user is designing.
  const ScopedValue asGiven(page.Page, page.Page);
  if (page.IsContinuous()) page.Page.PaperHeight = page.PaperHeightForLines();
  PaperSetting paper = PaperOf(page.Page, page.FindPaper());
  paper.bin = printer->Bin();
  printer->SetPageSetting(paper);
  page.FitPageToPrinter();

  const pqPrinters::JobGuard guard(*printer);
  printer->BeginDoc();
  DrawPage(page, *printer, nullptr);
  printer->EndDoc();
  return true;
}

bool MakePrinterReady(const TpqModel& document) {
  const auto printer = pqPrinters::Printer();
  // Loading the style chose it already, but other reports share the printer and renew it.
  const int own = printer->List().IndexOf(document.Page.PrinterName);
  if (document.Page.UsePrinterName && own >= 0) printer->SelectPrinter(own);
  return CheckPrinter(*printer);
}

}  // namespace pq::pqOutput
