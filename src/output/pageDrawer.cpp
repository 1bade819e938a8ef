#include "output/pageDrawer.h"

#include "printing/pqPrinters.h"

namespace pq::pqOutput {
namespace {

// The settings of a page, with the paper that its lines need. Where its cells have been gathered,
// the lines stay with the thread that made them: freeing them on another would contend for its
// heap.
class DetachedPage final : public pqModel::TpqModel {
 public:
  explicit DetachedPage(pqModel::TpqModel& page) {
    Page = page.Page;
    Print = page.Print;
    ReportScale = page.ReportScale;
    TemplateName = page.TemplateName;
    if (IsContinuous()) Page.PaperHeight = page.PaperHeightForLines();
  }
};

}  // namespace

PageDrawer::PageDrawer(canvas::TextColors textColors, Draw draw, Step finish, Step abandon)
    : draw_(std::move(draw)),
      finish_(std::move(finish)),
      abandon_(std::move(abandon)),
      recorder_(textColors),
      thread_([this, loan = pqPrinters::PrinterScope::Lend()] {
        const pqPrinters::PrinterScope lent(loan);
        Run();
      }) {}

PageDrawer::~PageDrawer() {
  Stop(State::kStopping);
  if (thread_.joinable()) thread_.join();
}

void PageDrawer::Add(pqModel::TpqModel& page) {
  Waiting next{std::make_unique<DetachedPage>(page)};
  if (std::exchange(isFirstPage_, false)) {
    next.page->TakeLines(page);
  } else {
    next.cells = Record(page);
  }
  const std::vector<Waiting> spent = TakeSpent();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waiting_.size() < kMaxWaiting || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  waiting_.push_back(std::move(next));
  changed_.notify_all();
}

canvas::Recording PageDrawer::Record(pqModel::TpqModel& page) {
  try {
    page.PrintCells(recorder_.Canvas());
  } catch (...) {
    recorder_.Take();  // Not to begin the next page.
    throw;
  }
  return recorder_.Take();
}

std::vector<PageDrawer::Waiting> PageDrawer::TakeSpent() {
  const std::lock_guard lock(mutex_);
  return std::exchange(spent_, {});
}

void PageDrawer::Finish() {
  Stop(State::kFinishing);
  thread_.join();
  if (failure_) std::rethrow_exception(failure_);
}

void PageDrawer::Run() {
  bool isFinished = false;
  try {
    for (Waiting next = NextPage(); next.page; next = NextPage()) {
      draw_(*next.page, next.cells ? &*next.cells : nullptr);
      const std::lock_guard lock(mutex_);
      spent_.push_back(std::move(next));
    }
    const std::lock_guard lock(mutex_);
    isFinished = state_ == State::kFinishing;
  } catch (...) {
    const std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
    waiting_.clear();
    changed_.notify_all();
  }
  try {
    if (isFinished) finish_();
  } catch (...) {
    const std::lock_guard lock(mutex_);
    failure_ = std::current_exception();
    isFinished = false;
  }
  if (!isFinished) abandon_();
}

PageDrawer::Waiting PageDrawer::NextPage() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !waiting_.empty() || state_ != State::kDrawing; });
  if (state_ == State::kStopping || waiting_.empty()) return {};
  Waiting page = std::move(waiting_.front());
  waiting_.pop_front();
  changed_.notify_all();
  return page;
}

void PageDrawer::Stop(State state) {
  const std::lock_guard lock(mutex_);
  if (state_ == State::kDrawing) state_ = state;
  if (state == State::kStopping) {
    state_ = state;
    waiting_.clear();
  }
  changed_.notify_all();
}

}  // namespace pq::pqOutput
