// A PDF document whose pages are painted on threads of its own, for the canvas's PdfDocument.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/canvas/pdfPages.h"
#include "platform/canvas/recording.h"
#include "platform/pipeline/pdfJoin.h"

namespace pq::pipeline {

// The painter that gets the next page, from how many pages wait for each: the one in `turn` while
// it has room, else the one with the fewest, and of those the first from `turn` on. Painters that
// keep up thus take the pages in turn, and one that lags, on a busier processor, gets fewer pages
// instead of holding up the thread that records them.
size_t PainterFor(std::span<const size_t> waitingPages, size_t turn);

// How the parts join: the painters that wrote a part, in their order, and for each page of the
// document, in order, its part and its place there. A painter that got no page wrote no part.
struct PartsToJoin {
  std::vector<int> painters;
  std::vector<PageOfPart> pages;
};
PartsToJoin PartsOf(std::span<const int> painterOfPage, int painterCount);

// Records what is drawn on each page on the calling thread and hands the page to one of its
// painters (PainterFor), each a thread that paints its pages into a part file of its own. Finish
// joins the parts into the file. What the calling thread recorded goes back to it to be freed.
class ThreadedWriter final : public canvas::DocumentWriter {
 public:
  // A recorded page, with the scales that its marks were drawn at.
  struct Page {
    struct Stretch {
      double scale;  // Units of the painter per page pixel.
      canvas::Recording marks;
    };

    Size paper;
    std::vector<Stretch> stretches;
  };

  // Throws std::system_error where a thread cannot be had.
  ThreadedWriter(const Path& file, const Text& title, canvas::TextColors textColors,
                 int painterCount);
  // Drops the pages that wait and ends the threads.
  ~ThreadedWriter() override;

  canvas::Canvas& NewPage(Size paper) override;
  void MapPage(Size pagePixels) override;
  int PageCount() const override { return pageCount_; }
  void Finish() override;

 private:
  class Painter;

  // What was drawn since the last scale or page.
  void EndStretch();
  void HandOver();

  canvas::FileSink sink_;
  canvas::Recorder recorder_;
  std::optional<Page> page_;  // Being drawn.
  double scale_ = 1;
  int pageCount_ = 0;
  std::vector<std::unique_ptr<Painter>> painters_;
  std::vector<int> painterOfPage_;  // For each page handed over.
};

}  // namespace pq::pipeline
