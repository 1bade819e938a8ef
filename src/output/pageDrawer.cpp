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
    if (IsContinuous()) Page.PaperHeight = page.PaperHeightForLines();
  }
};

}  // namespace

PageDrawer::PageDrawer(Gathering gathering, canvas::TextColors textColors, Draw draw, Step finish,
                       Step abandon)
    : draw_(std::move(draw)),
      finish_(std::move(finish)),
      abandon_(std::move(abandon)),
      gathering_(gathering),
      textColors_(textColors),
      isHere_(gathering == Gathering::kHere) {}

PageDrawer::~PageDrawer() {
  const bool isPainting = painter_.joinable();
  Stop(State::kStopping);
  for (std::thread* thread : {&gatherer_, &painter_}) {
    if (thread->joinable()) thread->join();
  }
  // The painting thread abandons by itself.
  if (!isPainting && !isDone_) abandon_();
}

void PageDrawer::Add(pqModel::TpqModel& page) {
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
  std::vector<Sheet> spent;  // Freed here, once the lock is given up.
  std::unique_lock lock(mutex_);
  spent = std::exchange(spentByHost_, {});
  changed_.wait(lock, [&] { return toGather_.size() < kMaxWaiting || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  toGather_.push_back(std::move(sheet));
  changed_.notify_all();
}

void PageDrawer::Finish() {
  isDone_ = true;
  if (!painter_.joinable()) return FinishAlone();
  Stop(State::kFinishing);
  gatherer_.join();
  painter_.join();
  if (failure_) std::rethrow_exception(failure_);
}

bool PageDrawer::Start() {
  try {
    gatherer_ = std::thread([this] { Gather(textColors_); });
    painter_ = std::thread([this, loan = pqPrinters::PrinterScope::Lend()] {
      const pqPrinters::PrinterScope lent(loan);
      Paint();
    });
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  if (!painter_.joinable()) {
    Stop(State::kStopping);
    if (gatherer_.joinable()) gatherer_.join();
    isHere_ = true;
    return false;
  }
  const std::lock_guard lock(mutex_);
  toPaint_.push_back(*std::exchange(firstPage_, std::nullopt));
  changed_.notify_all();
  return true;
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
    while (std::optional<Sheet> sheet = NextToGather()) {
      if (gathering_ == Gathering::kLeftToPainting) {
        std::unique_lock lock(mutex_);
        if (!PassOn(std::move(*sheet), lock)) break;
        continue;
      }
      sheet->page->PrintCells(recorder.Canvas());
      Sheet recorded{std::make_unique<DetachedPage>(*sheet->page), recorder.Take()};
      std::unique_lock lock(mutex_);
      spentByHost_.push_back(std::move(*sheet));
      if (!PassOn(std::move(recorded), lock)) break;
    }
  } catch (...) {
    Fail();
  }
  const std::lock_guard lock(mutex_);
  isGathered_ = true;
  changed_.notify_all();
}

void PageDrawer::Paint() {
  bool isFinished = false;
  try {
    while (std::optional<Sheet> sheet = NextToPaint()) {
      draw_(*sheet->page, sheet->cells ? &*sheet->cells : nullptr);
      const std::lock_guard lock(mutex_);
      (sheet->cells ? spentByGatherer_ : spentByHost_).push_back(std::move(*sheet));
    }
    const std::lock_guard lock(mutex_);
    isFinished = state_ == State::kFinishing && !failure_;
  } catch (...) {
    Fail();
  }
  try {
    if (isFinished) finish_();
  } catch (...) {
    Fail();
    isFinished = false;
  }
  if (!isFinished) abandon_();
}

std::optional<PageDrawer::Sheet> PageDrawer::NextToGather() {
  std::vector<Sheet> spent;  // Freed here, once the lock is given up.
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !toGather_.empty() || state_ != State::kDrawing || failure_; });
  spent = std::exchange(spentByGatherer_, {});
  if (failure_ || state_ == State::kStopping || toGather_.empty()) return std::nullopt;
  Sheet sheet = std::move(toGather_.front());
  toGather_.pop_front();
  changed_.notify_all();
  return sheet;
}

std::optional<PageDrawer::Sheet> PageDrawer::NextToPaint() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] {
    return !toPaint_.empty() || isGathered_ || failure_ || state_ == State::kStopping;
  });
  if (failure_ || state_ == State::kStopping || toPaint_.empty()) return std::nullopt;
  Sheet sheet = std::move(toPaint_.front());
  toPaint_.pop_front();
  changed_.notify_all();
  return sheet;
}

bool PageDrawer::PassOn(Sheet recorded, std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [&] {
    return toPaint_.size() < kMaxWaiting || failure_ || state_ == State::kStopping;
  });
  if (failure_ || state_ == State::kStopping) return false;
  toPaint_.push_back(std::move(recorded));
  changed_.notify_all();
  return true;
}

void PageDrawer::Fail() {
  const std::lock_guard lock(mutex_);
  if (!failure_) failure_ = std::current_exception();
  toGather_.clear();
  toPaint_.clear();
  changed_.notify_all();
}

void PageDrawer::Stop(State state) {
  const std::lock_guard lock(mutex_);
  if (state_ == State::kDrawing) state_ = state;
  if (state == State::kStopping) {
    state_ = state;
    toGather_.clear();
    toPaint_.clear();
  }
  changed_.notify_all();
}

}  // namespace pq::pqOutput
