/*
 * Gathers drawn layers into batches and hands them over as a Recording. Flush and FlushForeign
 * append to batches_; TakeRecording flushes first, so that pending layers are included, then moves
 * the batches out with the glyph recipes.
 */
#include "platform/canvas/recording.h"

#include "platform/canvas/gatheringCanvas.h"

namespace pq::canvas {

class RecordingCanvas final : public GatheringCanvas {
 public:
  using GatheringCanvas::GatheringCanvas;

  // Keeps the layers as a painter would paint them: batch by batch.
  void Flush() override {
    std::vector<Layer> layers = layers_.Take();
    if (!layers.empty()) batches_.push_back(std::move(layers));
  }

  void FlushForeign(const std::vector<Layer>& layers, std::span<const int> fonts) override {
    // Renumbering changes only this copy; the caller's layers stay as they were.
    std::vector<Layer>& batch = batches_.emplace_back(layers);
    for (Layer& layer : batch) layer.RenumberFonts(fonts);
  }

  Recording TakeRecording() {
    Flush();
    Recording recording;
    // The exchange leaves batches_ empty for the next recording.
    recording.marks_ = std::make_unique<Recording::Marks>(
        Recording::Marks{std::exchange(batches_, {}), glyphs_.Recipes()});
    return recording;
  }

 private:
  std::vector<std::vector<Layer>> batches_;
};

// Defined here because unique_ptr needs the complete Marks to delete it, and the header only
// declares that type.
Recording::Recording() = default;
Recording::Recording(Recording&&) noexcept = default;
Recording& Recording::operator=(Recording&&) noexcept = default;
Recording::~Recording() = default;

Recorder::Recorder(TextColors textColors)
    : canvas_(std::make_unique<RecordingCanvas>(textColors)) {}

Recorder::~Recorder() = default;

canvas::Canvas& Recorder::Canvas() { return *canvas_; }

Recording Recorder::Take() { return canvas_->TakeRecording(); }

}  // namespace pq::canvas
