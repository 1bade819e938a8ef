#include "platform/canvas/layers.h"

namespace pq::canvas {
namespace {

constexpr size_t kMaxLayers = 32;
constexpr size_t kMaxMarksInTopLayer = 2048;

// The same number for all lines of one pen along one row or one column of pixels.
uint64_t TrackOf(const Stroke& stroke) {
  const auto position =
      static_cast<uint32_t>(stroke.IsHorizontal() ? stroke.from.y : stroke.from.x);
  return uint64_t{position} << 32 | static_cast<uint64_t>(stroke.width) << 4 |
         static_cast<uint64_t>(stroke.style) << 1 | stroke.IsHorizontal();
}

bool TryToJoin(Stroke& line, const Stroke& other) {
  const auto along = line.IsHorizontal() ? &Point::x : &Point::y;
  if (other.from.*along > line.to.*along || other.to.*along < line.from.*along) return false;
  line.from.*along = std::min(line.from.*along, other.from.*along);
  line.to.*along = std::max(line.to.*along, other.to.*along);
  return true;
}

}  // namespace

Box Stroke::Bounds() const {
  const int whole = width / 2;
  const double before = whole;
  const double after = width - whole;
  return {std::min(from.x, to.x) - before, std::min(from.y, to.y) - before,
          std::max(from.x, to.x) + after, std::max(from.y, to.y) + after};
}

void Layer::AddStroke(const Stroke& stroke) {
  if (!stroke.IsSlanted()) {
    const auto [last, isFirst] = lastStrokeOfTrack_.try_emplace(TrackOf(stroke));
    if (!isFirst && TryToJoin(strokes_[last->second], stroke)) return;
    last->second = strokes_.size();
  }
  strokes_.push_back(stroke);
}

GlyphRun& Layer::RunFor(const GlyphRun::Key& key) {
  const auto found = std::ranges::find(runs_, key, &GlyphRun::key);
  return found != runs_.end() ? *found : runs_.emplace_back(GlyphRun{key});
}

void Layer::RenumberFonts(std::span<const int> numbers) {
  for (GlyphRun& run : runs_) run.key.form.font = numbers[run.key.form.font];
}

bool Layer::Touches(const Box& box) const {
  const auto meets = [&](const Box& other) { return box.Intersects(other); };
  return std::ranges::any_of(fills_, meets) || std::ranges::any_of(textBounds_, meets) ||
         std::ranges::any_of(strokes_, meets, &Stroke::Bounds);
}

Layer& LayerStack::LayerFor(Color color, const Box& bounds) {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    if (layer->HasColor(color)) return *layer;
    if (layer->Touches(bounds)) break;
  }
  return layers_.emplace_back(color);
}

bool LayerStack::IsCrowded() const {
  return layers_.size() > kMaxLayers ||
         (!layers_.empty() && layers_.back().MarkCount() > kMaxMarksInTopLayer);
}

}  // namespace pq::canvas
