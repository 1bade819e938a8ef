// Drawing gathered on one thread and painted on another, so that a thread that paints need not
// gather too.
#pragma once

#include <memory>

#include "platform/canvas/canvas.h"

namespace pq::canvas {

class GatheringCanvas;
class RecordingCanvas;

// Marks in page pixels, with the glyphs already looked up. Belongs to no thread.
class Recording {
 public:
  Recording();
  Recording(Recording&&) noexcept;
  Recording& operator=(Recording&&) noexcept;
  ~Recording();

 private:
  friend class GatheringCanvas;
  friend class RecordingCanvas;
  struct Marks;

  std::unique_ptr<Marks> marks_;
};

// Keeps the glyphs that it has looked up from one recording to the next, and belongs to the thread
// that made it.
class Recorder {
 public:
  explicit Recorder(TextColors textColors = TextColors::kAsGiven);
  ~Recorder();

  // What is drawn on it goes into the next recording.
  canvas::Canvas& Canvas();
  // Everything drawn since the last.
  Recording Take();

 private:
  std::unique_ptr<RecordingCanvas> canvas_;
};

}  // namespace pq::canvas
