#include "output/pageDrawer.h"

#include "printing/pqPrinters.h"

namespace pq::pqOutput {
namespace {

// A page that no longer belongs to the document it came from.
class DetachedPage final : public pqModel::TpqModel {
 public:
  explicit DetachedPage(pqModel::TpqModel& page) {
    Page = page.Page;
    Print = page.Print;
    ReportScale = page.ReportScale;
    TemplateName = page.TemplateName;
    TakeLines(page);
  }
};

}  // namespace

PageDrawer::PageDrawer(Draw draw, Step finish, Step abandon)
    : draw_(std::move(draw)),
      finish_(std::move(finish)),
      abandon_(std::move(abandon)),
      thread_([this, loan = pqPrinters::PrinterScope::Lend()] {
        const pqPrinters::PrinterScope lent(loan);
        Run();
      }) {}

PageDrawer::~PageDrawer() {
  Stop(State::kStopping);
  if (thread_.joinable()) thread_.join();
}

void PageDrawer::Add(pqModel::TpqModel& page) {
  auto detached = std::make_unique<DetachedPage>(page);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waiting_.size() < kMaxWaiting || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  waiting_.push_back(std::move(detached));
  changed_.notify_all();
}

void PageDrawer::Finish() {
  Stop(State::kFinishing);
  thread_.join();
  if (failure_) std::rethrow_exception(failure_);
}

void PageDrawer::Run() {
  bool isFinished = false;
  try {
    while (const std::unique_ptr<pqModel::TpqModel> page = NextPage()) draw_(*page);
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

std::unique_ptr<pqModel::TpqModel> PageDrawer::NextPage() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !waiting_.empty() || state_ != State::kDrawing; });
  if (state_ == State::kStopping || waiting_.empty()) return nullptr;
  std::unique_ptr<pqModel::TpqModel> page = std::move(waiting_.front());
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
