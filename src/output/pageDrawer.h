// Draws the pages of one print on threads of its own, so that the next pages can be laid out
// meanwhile: one thread gathers what the cells of a page draw, and another paints that, unless the
// document that it paints into gathers on threads of its own; then the pages go straight to the
// painting thread. The
// generation and whatever it calls stay on the thread that hands the pages over, which so keeps
// time to spare for the work that some styles ask of it. The threads start with the second page,
// and the first page goes to the painting thread with its lines: a print of one page is drawn on
// the thread that hands it over, and loads its fonts once.
//
// What one thread allocated goes back to it to be freed: a thread that frees the memory of another
// waits for the heap of that one while it is busy.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "model/model.h"
#include "platform/canvas/recording.h"
#include "platform/pipeline/handOff.h"

namespace pq::pqOutput {

// The three functions run on the painting thread, where PrinterList() and Printer() give what
// they give on the thread that made the drawer; whatever they use, that thread leaves alone until
// Finish has returned or the drawer is destroyed. The drawer never waits for an event loop. All
// calls of a drawer come from the thread that made it.
class PageDrawer {
 public:
  // `cells`, where given, is what the cells of `page` drew; else `page` holds its lines.
  using Draw = std::function<void(pqModel::TpqModel& page, const canvas::Recording* cells)>;
  using Step = std::function<void()>;

  enum class Gathering {
    kOnThread,  // A thread of the drawer gathers what the cells draw.
    kHere,      // No threads: each page is drawn with its lines on the calling thread.
  };

  // `finish` ends the print after the last page; `abandon` ends it after a failure, or when the
  // drawer is destroyed before Finish, and must not throw. Cells draw their text in `textColors`.
  PageDrawer(Gathering gathering, canvas::TextColors textColors, Draw draw, Step finish,
             Step abandon);
  PageDrawer(const PageDrawer&) = delete;
  PageDrawer& operator=(const PageDrawer&) = delete;
  // Drops the pages that wait, lets those at hand end, and abandons.
  ~PageDrawer();

  // Takes the lines of `page`, with a copy of its settings, which for continuous paper it
  // lengthens to the lines. Waits while two pages wait, so that memory does not grow with their
  // number. Throws the failure of an earlier page.
  void Add(pqModel::TpqModel& page);
  // Waits for the pages and `finish`, and throws the first failure.
  void Finish();

 private:
  struct Sheet {
    // With its lines until they have been gathered.
    std::unique_ptr<pqModel::TpqModel> page;
    std::optional<canvas::Recording> cells;
  };

  // False where the threads cannot be had; then the drawer draws on the calling thread.
  bool Start();
  // Without threads: draws the page, and abandons if that fails.
  void DrawHere(Sheet& sheet);
  // Without threads: the first page, if there is one, and the end.
  void FinishAlone();
  void Gather(canvas::TextColors textColors);
  void Paint();
  // Ends both threads' work with the failure being handled.
  void Fail();
  void Stop();

  const Draw draw_;
  const Step finish_;
  const Step abandon_;
  const canvas::TextColors textColors_;
  // Until the threads start.
  std::optional<Sheet> firstPage_;
  bool isHere_ = false;  // The pages are drawn on the calling thread.
  bool isDone_ = false;  // Finish has been called, or drawing here has failed and abandoned.
  // From the thread that made the drawer to the gathering thread, and from that to the painting
  // thread. Pages that carry their lines go back to the first to be freed, gathered ones to the
  // gathering thread. The first page goes straight to the painting thread.
  pipeline::HandOff<Sheet> toGather_;
  pipeline::HandOff<Sheet> toPaint_;
  // Where the thread that made the drawer gives the pages, and gets their lines back.
  pipeline::HandOff<Sheet>& given_ = toGather_;
  // Last, so that they start when all else is ready.
  std::thread gatherer_;
  std::thread painter_;
};

}  // namespace pq::pqOutput
