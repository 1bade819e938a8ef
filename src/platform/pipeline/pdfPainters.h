// A PDF document whose pages are painted on threads of its own, for the canvas's PdfDocument.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas/pdfPages.h"
#include "platform/canvas/recording.h"

namespace pq::pipeline {

// Records what is drawn on each page on the calling thread and hands the page to one of its
// painters, each a thread that paints its pages into a part file of its own: page n goes to
// painter n modulo their number. Finish joins the parts into the file. What the calling thread
// recorded goes back to it to be freed.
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
};

}  // namespace pq::pipeline
