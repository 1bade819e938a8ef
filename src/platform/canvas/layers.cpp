#include "platform/canvas/layers.h"

namespace pq::canvas {
namespace {

// The same number for all lines of one pen along one row or one column of pixels.
uint64_t TrackOf(const Stroke& stroke) {
  const auto position =
      static_cast<uint32_t>(stroke.IsHorizontal() ? stroke.from.y : stroke.from.x);
  return uint64_t{position} << 32 | static_cast<uint64_t>(stroke.width) << 4 |
         static_cast<uint64_t>(stroke.style) << 1 | stroke.IsHorizontal();
}

// Where [from, to] and [otherFrom, otherTo] meet, the first becomes what both cover.
bool TryToJoin(int& from, int& to, int otherFrom, int otherTo) {
  if (otherFrom > to || otherTo < from) return false;
  from = std::min(from, otherFrom);
  to = std::max(to, otherTo);
  return true;
}

bool TryToJoin(Stroke& line, const Stroke& other) {
  if (line.IsHorizontal()) return TryToJoin(line.from.x, line.to.x, other.from.x, other.to.x);
  return TryToJoin(line.from.y, line.to.y, other.from.y, other.to.y);
}

}  // namespace

Box Stroke::Bounds() const {
  const int whole = width / 2;
  const double before = whole;
  const double after = width - whole;
  return {std::min(from.x, to.x) - before, std::min(from.y, to.y) - before,
          std::max(from.x, to.x) + after, std::max(from.y, to.y) + after};
}

std::pair<size_t&, bool> LastStrokes::Add(uint64_t track, size_t i) {
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<size_t>(16, 2 * slots_.size())));
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (const Slot& slot : old) {
      if (slot.stroke != kNone) Find(slot.track).first = slot.stroke;
    }
    return Find(track);
  }
  ++count_;
  slots_[i].track = track;
  return {slots_[i].stroke, true};
}

void Layer::AddStroke(const Stroke& stroke) {
  if (!stroke.IsSlanted()) {
    const auto [last, isNew] = lastStrokes_.Find(TrackOf(stroke));
    if (!isNew && TryToJoin(strokes_[last], stroke)) return;
    last = strokes_.size();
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

}  // namespace pq::canvas
