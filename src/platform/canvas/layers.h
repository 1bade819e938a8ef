// Marks waiting to be painted, sorted so that few calls paint them. Private to this folder.
//
// Opaque marks of one colour look the same in any order, so a layer holds all kinds of marks of one
// colour. A mark sinks to an earlier layer of its colour unless it touches something on the way.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/glyphTable.h"

namespace pq::canvas {

// A rectangle in fractions of page pixels.
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  Box Intersection(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool Intersects(const Box& other) const { return !Intersection(other).IsEmpty(); }

  friend bool operator==(const Box&, const Box&) = default;
};

// A line. Unless it is slanted, `from` is its left or upper end.
struct Stroke {
  Point from;
  Point to;
  int width;
  PenStyle style;

  bool IsHorizontal() const { return from.y == to.y; }
  bool IsSlanted() const { return from.x != to.x && from.y != to.y; }
  // The pixels that it covers, or the box around them.
  Box Bounds() const;
};

struct GlyphRun {
  struct Key {
    GlyphForm form;
    std::optional<Box> clip;  // Its top and bottom may be infinite.

    friend bool operator==(const Key&, const Key&) = default;
  };
  struct Origin {
    double x;
    double y;
  };

  Key key;
  std::vector<uint32_t> glyphs;
  std::vector<Origin> origins;
};

// The last line along each track of a layer, in a table that hashing keeps at most half full.
class LastStrokes {
 public:
  // The index of the last line along `track`, and whether the track is new: then the caller must
  // store the index of its first line there.
  std::pair<size_t&, bool> Find(uint64_t track) {
    for (size_t i = SlotOf(track);; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.stroke == kNone) return Add(track, i);
      if (slot.track == track) return {slot.stroke, false};
    }
  }

 private:
  static constexpr size_t kNone = SIZE_MAX;
  struct Slot {
    uint64_t track = 0;
    size_t stroke = kNone;
  };

  // The high bits of the product depend on all bits of the track.
  size_t SlotOf(uint64_t track) const { return track * 0x9E3779B97F4A7C15 >> shift_; }
  // Takes the empty slot `i` for `track`, or makes room first.
  std::pair<size_t&, bool> Add(uint64_t track, size_t i);

  // Begins with two empty slots, so that the first search ends at once.
  std::vector<Slot> slots_ = std::vector<Slot>(2);
  size_t mask_ = 1;
  int shift_ = 63;
  size_t count_ = 0;
};

// Either marks of one colour, or one picture.
class Layer {
 public:
  explicit Layer(Color color) : color_(color) {}
  Layer(const Box& box, const Picture& picture) : picture_(picture), fills_{box}, markCount_(1) {}

  // Joins it to the last line along the same track where the two touch.
  void AddStroke(const Stroke& stroke) {
    if (!stroke.IsSlanted()) {
      const auto [last, isNew] = lastStrokes_.Find(TrackOf(stroke));
      if (!isNew && TryToJoin(strokes_[last], stroke)) return;
      last = strokes_.size();
    }
    strokes_.push_back(stroke);
    ++markCount_;
  }
  void AddFill(const Box& box) {
    fills_.push_back(box);
    ++markCount_;
  }
  // Announces where the glyphs that follow may leave ink.
  void AddTextBounds(const Box& box) {
    textBounds_.push_back(box);
    ++markCount_;
  }
  // Valid until the next call.
  GlyphRun& RunFor(const GlyphRun::Key& key);
  // Gives the glyphs of font n the font `numbers[n]`, when they move to another table.
  void RenumberFonts(std::span<const int> numbers);

  bool HasColor(Color color) const { return !picture_ && color_ == color; }
  bool Touches(const Box& box) const;
  size_t MarkCount() const { return markCount_; }

  Color InkColor() const { return color_; }
  // A picture takes the place of the colour in the one fill.
  const std::optional<Picture>& FillPicture() const { return picture_; }
  const std::vector<Box>& Fills() const { return fills_; }
  const std::vector<Stroke>& Strokes() const { return strokes_; }
  const std::vector<GlyphRun>& Runs() const { return runs_; }

 private:
  // The same number for all lines of one pen along one row or one column of pixels.
  static uint64_t TrackOf(const Stroke& stroke) {
    const auto position =
        static_cast<uint32_t>(stroke.IsHorizontal() ? stroke.from.y : stroke.from.x);
    return uint64_t{position} << 32 | static_cast<uint64_t>(stroke.width) << 4 |
           static_cast<uint64_t>(stroke.style) << 1 | stroke.IsHorizontal();
  }
  // Where [from, to] and [otherFrom, otherTo] meet, the first becomes what both cover.
  static bool TryToJoin(int& from, int& to, int otherFrom, int otherTo) {
    if (otherFrom > to || otherTo < from) return false;
    from = std::min(from, otherFrom);
    to = std::max(to, otherTo);
    return true;
  }
  static bool TryToJoin(Stroke& line, const Stroke& other) {
    if (line.IsHorizontal()) return TryToJoin(line.from.x, line.to.x, other.from.x, other.to.x);
    return TryToJoin(line.from.y, line.to.y, other.from.y, other.to.y);
  }

  Color color_;
  std::optional<Picture> picture_;
  std::vector<Box> fills_;
  std::vector<Stroke> strokes_;
  LastStrokes lastStrokes_;
  std::vector<GlyphRun> runs_;
  std::vector<Box> textBounds_;
  size_t markCount_ = 0;
};

class LayerStack {
  static constexpr size_t kMaxLayers = 32;
  static constexpr size_t kMaxMarksInTopLayer = 2048;

 public:
  // Where a mark within `bounds` belongs. Valid until the stack is next changed.
  Layer& LayerFor(Color color, const Box& bounds);
  void AddPicture(const Box& box, const Picture& picture) { layers_.emplace_back(box, picture); }

  // The top layer where it has `color`: LayerFor gives it for a mark of that colour anywhere.
  Layer* TopOf(Color color) {
    return !layers_.empty() && layers_.back().HasColor(color) ? &layers_.back() : nullptr;
  }

  // Whether finding a layer has become slow enough to paint what there is first.
  bool IsCrowded() const {
    return layers_.size() > kMaxLayers ||
           (!layers_.empty() && layers_.back().MarkCount() > kMaxMarksInTopLayer);
  }
  // Empties the stack. The lowest layer comes first.
  std::vector<Layer> Take() { return std::exchange(layers_, {}); }

 private:
  std::vector<Layer> layers_;
};

}  // namespace pq::canvas
