// Draws the pages of one print on a thread of its own, so that the next page can be laid out
// meanwhile. The generation and whatever it calls stay on the thread that hands the pages over,
// which from the second page on also gathers what their cells draw: it has the time to spare, and
// the drawing thread has not. The first page goes over with its lines, so that the drawing thread
// need not wait while this one loads its fonts, and a print of one page loads them once.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "model/model.h"
#include "platform/canvas/recording.h"

namespace pq::pqOutput {

// The three functions run on the drawing thread, where PrinterList() and Printer() give what they
// give on the thread that made the drawer; whatever they use, that thread leaves alone until
// Finish has returned or the drawer is destroyed. The drawer never waits for an event loop.
class PageDrawer {
 public:
  // `cells`, where given, is what the cells of `page` drew; else `page` holds its lines.
  using Draw = std::function<void(pqModel::TpqModel& page, const canvas::Recording* cells)>;
  using Step = std::function<void()>;

  // `finish` ends the print after the last page; `abandon` ends it after a failure, or when the
  // drawer is destroyed before Finish, and must not throw. Cells draw their text in `textColors`.
  PageDrawer(canvas::TextColors textColors, Draw draw, Step finish, Step abandon);
  PageDrawer(const PageDrawer&) = delete;
  PageDrawer& operator=(const PageDrawer&) = delete;
  // Drops the pages that wait, lets the page at hand end, and abandons.
  ~PageDrawer();

  // Takes a copy of the settings of `page`, which for continuous paper it lengthens to the lines,
  // and its lines or what its cells draw. Waits while two pages wait, so that memory does not grow
  // with their number. Throws the failure of an earlier page, or of gathering this one.
  void Add(pqModel::TpqModel& page);
  // Waits for the pages and `finish`, and throws the first failure.
  void Finish();

 private:
  enum class State { kDrawing, kFinishing, kStopping };
  static constexpr size_t kMaxWaiting = 2;

  struct Waiting {
    std::unique_ptr<pqModel::TpqModel> page;
    std::optional<canvas::Recording> cells;
  };

  canvas::Recording Record(pqModel::TpqModel& page);

  void Run();
  // Without a page once there is nothing more to draw.
  Waiting NextPage();
  // What the drawing thread has done with, to be freed here. Memory that one thread took and
  // another gives back makes them wait for each other's heap.
  std::vector<Waiting> TakeSpent();
  void Stop(State state);

  const Draw draw_;
  const Step finish_;
  const Step abandon_;
  // Both used by the thread that made the drawer.
  canvas::Recorder recorder_;
  bool isFirstPage_ = true;
  std::mutex mutex_;
  std::condition_variable changed_;
  // All three are guarded by the mutex.
  std::deque<Waiting> waiting_;
  std::vector<Waiting> spent_;
  State state_ = State::kDrawing;
  std::exception_ptr failure_;
  std::thread thread_;  // Last, so that it starts when all else is ready.
};

}  // namespace pq::pqOutput
