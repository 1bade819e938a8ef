// Draws the pages of one print on a thread of its own, so that the next page can be laid out
// meanwhile. The generation and whatever it calls stay on the thread that hands the pages over.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "model/model.h"

namespace pq::pqOutput {

// The three functions run on the drawing thread, where PrinterList() and Printer() give what they
// give on the thread that made the drawer; whatever they use, that thread leaves alone until
// Finish has returned or the drawer is destroyed. The drawer never waits for an event loop.
class PageDrawer {
 public:
  using Draw = std::function<void(pqModel::TpqModel& page)>;
  using Step = std::function<void()>;

  // `finish` ends the print after the last page; `abandon` ends it after a failure, or when the
  // drawer is destroyed before Finish, and must not throw.
  PageDrawer(Draw draw, Step finish, Step abandon);
  PageDrawer(const PageDrawer&) = delete;
  PageDrawer& operator=(const PageDrawer&) = delete;
  // Drops the pages that wait, lets the page at hand end, and abandons.
  ~PageDrawer();

  // Takes the lines of `page`, with a copy of its settings. Waits while two pages wait, so that
  // memory does not grow with their number. Throws the failure of an earlier page.
  void Add(pqModel::TpqModel& page);
  // Waits for the pages and `finish`, and throws the first failure.
  void Finish();

 private:
  enum class State { kDrawing, kFinishing, kStopping };
  static constexpr size_t kMaxWaiting = 2;

  void Run();
  // Null once there is nothing more to draw.
  std::unique_ptr<pqModel::TpqModel> NextPage();
  void Stop(State state);

  const Draw draw_;
  const Step finish_;
  const Step abandon_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // All three are guarded by the mutex.
  std::deque<std::unique_ptr<pqModel::TpqModel>> waiting_;
  State state_ = State::kDrawing;
  std::exception_ptr failure_;
  std::thread thread_;  // Last, so that it starts when all else is ready.
};

}  // namespace pq::pqOutput
