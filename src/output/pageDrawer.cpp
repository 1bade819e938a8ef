/*
 * Moves pages through two hand-offs: Add fills the first, Gather records the cells and fills the
 * second, and Paint draws from that and ends the print. Without threads, DrawHere and FinishAlone
 * do the same work inside Add and Finish. A failure on either thread is put into both hand-offs,
 * so that neither thread works on alone. Once the painting thread runs, it alone calls finish_ or
 * abandon_.
 */
#include "output/pageDrawer.h"

#include "printing/pqPrinters.h"

namespace pq::pqOutput {
namespace {

// The settings of a page, with the paper that its lines need.
class DetachedPage final : public pqModel::TpqModel {
 public:
  explicit DetachedPage(const pqModel::TpqModel& page) {
    Page = page.Page;
    Print = page.Print;
    ReportScale = page.ReportScale;
    TemplateName = page.TemplateName;
    // Measured on the given page, because this one has no lines.
    if (IsContinuous()) Page.PaperHeight = page.PaperHeightForLines();
  }
};

}  // namespace

PageDrawer::PageDrawer(Gathering gathering, canvas::TextColors textColors, Draw draw, Step finish,
                       Step abandon)
    : draw_(std::move(draw)),
      finish_(std::move(finish)),
      abandon_(std::move(abandon)),
      textColors_(textColors),
      isHere_(gathering == Gathering::kHere) {}

PageDrawer::~PageDrawer() {
  // Read before the joins, after which joinable() is false.
  const bool isPainting = painter_.joinable();
  // Without this a thread could wait for pages that no longer come, and the join would not return.
  Stop();
  for (std::thread* thread : {&gatherer_, &painter_}) {
    if (thread->joinable()) thread->join();
  }
  toPaint_.Clear();
  toGather_.Clear();
  // The painting thread abandons by itself.
  if (!isPainting && !isDone_) abandon_();
}

void PageDrawer::Add(pqModel::TpqModel& page) {
  // The settings must be copied before the lines are taken, since continuous paper is measured by
  // them.
  Sheet sheet{std::make_unique<DetachedPage>(page)};
  sheet.page->TakeLines(page);
  if (isHere_) return DrawHere(sheet);
  if (!firstPage_ && !painter_.joinable()) {
    firstPage_ = std::move(sheet);
    return;
  }
  if (!painter_.joinable() && !Start()) {
    Sheet first = *std::exchange(firstPage_, std::nullopt);
    DrawHere(first);
    return DrawHere(sheet);
  }
  given_.Give(std::move(sheet));
}

void PageDrawer::Finish() {
  // Set first, so that the destructor does not abandon again if the end fails.
  isDone_ = true;
  if (!painter_.joinable()) return FinishAlone();
  given_.Finish();
  if (gatherer_.joinable()) gatherer_.join();
  painter_.join();
  toPaint_.Clear();
  toGather_.Clear();
  // Read after both joins, when no thread can add a failure any more.
  if (const std::exception_ptr failure = given_.Failure()) std::rethrow_exception(failure);
}

bool PageDrawer::Start() {
  // Before the threads, which so find it waiting.
  toPaint_.Give(*std::exchange(firstPage_, std::nullopt));
  try {
    gatherer_ = std::thread([this] { Gather(textColors_); });
    // Lend() runs in the capture, so still on the calling thread; the scope made from the loan
    // lasts until Paint has returned.
    painter_ = std::thread([this, loan = pqPrinters::PrinterScope::Lend()] {
      const pqPrinters::PrinterScope lent(loan);
      Paint();
    });
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  if (painter_.joinable()) return true;
  Stop();
  if (gatherer_.joinable()) gatherer_.join();
  isHere_ = true;
  return false;
}

void PageDrawer::DrawHere(Sheet& sheet) {
  try {
    draw_(*sheet.page, nullptr);
  } catch (...) {
    isDone_ = true;
    abandon_();
    throw;
  }
}

void PageDrawer::FinishAlone() {
  try {
    // Still held only if a single page was added; with no page at all, just finish_ runs.
    if (firstPage_) draw_(*firstPage_->page, nullptr);
    finish_();
  } catch (...) {
    abandon_();
    throw;
  }
}

void PageDrawer::Gather(canvas::TextColors textColors) {
  try {
    canvas::Recorder recorder(textColors);
    while (std::optional<Sheet> sheet = toGather_.Take()) {
      sheet->page->PrintCells(recorder.Canvas());
      // Copied before the sheet is given back, while the page still has the lines that its height
      // depends on.
      Sheet recorded{std::make_unique<DetachedPage>(*sheet->page), recorder.Take()};
      toGather_.GiveBack(std::move(*sheet));
      if (!toPaint_.Give(std::move(recorded))) return;
    }
    // Take also returns nothing after a stop or a failure. Passing that on as the end would let
    // Paint finish a print that lacks pages.
    if (toGather_.IsFinished()) toPaint_.Finish();
  } catch (...) {
    Fail();
  }
}

void PageDrawer::Paint() {
  bool isFinished = false;
  try {
    while (std::optional<Sheet> sheet = toPaint_.Take()) {
      draw_(*sheet->page, sheet->cells ? &*sheet->cells : nullptr);
      (sheet->cells ? toPaint_ : given_).GiveBack(std::move(*sheet));
    }
    isFinished = toPaint_.IsFinished();
  } catch (...) {
    Fail();
  }
  try {
    if (isFinished) finish_();
  } catch (...) {
    Fail();
    isFinished = false;
  }
  // Outside any try block: an exception from here would leave the thread and end the program.
  if (!isFinished) abandon_();
}

void PageDrawer::Fail() {
  for (pipeline::HandOff<Sheet>* handOff : {&toGather_, &toPaint_}) {
    // There is a current exception only inside a handler, so Fail must be called from a catch
    // block.
    handOff->Fail(std::current_exception());
  }
}

void PageDrawer::Stop() {
  toGather_.Stop();
  toPaint_.Stop();
}

}  // namespace pq::pqOutput
