/*
 * Sorts marks into layers and finds the last line along each track. LayerFor decides how far down
 * a mark may sink, using the bounds that Touches compares.
 */
#include "platform/canvas/layers.h"

#include <bit>

namespace pq::canvas {

Box Stroke::Bounds() const {
  // Integer halving puts the odd pixel after the line: width 3 covers 1 before and 2 after, width
  // 1 covers 0 and 1.
  const int whole = width / 2;
  const double before = whole;
  const double after = width - whole;
  return {std::min(from.x, to.x) - before, std::min(from.y, to.y) - before,
          std::max(from.x, to.x) + after, std::max(from.y, to.y) + after};
}

std::pair<size_t&, bool> LastStrokes::Add(uint64_t track, size_t i) {
  // Growing moves every track, so slot `i` no longer counts and the track is searched for again.
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<size_t>(16, 2 * slots_.size())));
    mask_ = slots_.size() - 1;
    // Keeps as many high bits as index the table: 16 slots give a shift of 60.
    shift_ = 64 - std::countr_zero(slots_.size());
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

GlyphRun& Layer::RunFor(const GlyphRun::Key& key) {
  const auto found = std::ranges::find(runs_, key, &GlyphRun::key);
  return found != runs_.end() ? *found : runs_.emplace_back(GlyphRun{key});
}

void Layer::RenumberFonts(std::span<const int> numbers) {
  // `numbers` needs an entry for each font number in use.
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
    // Sinking below a layer that it touches would hide the mark, so the search ends here.
    if (layer->Touches(bounds)) break;
  }
  return layers_.emplace_back(color);
}

}  // namespace pq::canvas
