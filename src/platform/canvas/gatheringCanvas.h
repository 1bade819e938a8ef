// A canvas that gathers its marks into layers, and leaves what becomes of them to the kind of
// canvas that it is. Private to this folder.
#pragma once

#include "platform/canvas/glyphTable.h"
#include "platform/canvas/layers.h"
#include "platform/canvas/recording.h"

namespace pq::canvas {

struct Recording::Marks {
  // As a canvas would have painted them, batch after batch.
  std::vector<std::vector<Layer>> batches;
  std::vector<FontRecipe> fonts;  // Those of the glyphs, by their numbers.
};

class GatheringCanvas : public Canvas {
 public:
  explicit GatheringCanvas(TextColors textColors) : textColors_(textColors) {}

  void DrawLine(Point from, Point to, const Pen& pen) override;
  void FillRect(const Rect& rect, Color color) override;
  void FillUpToLeftLine(const Rect& rect, Color color) override;
  void DrawText(const Rect& rect, const Text& text, const LogFont& font,
                const TextStyle& style) override;
  void DrawPicture(const Rect& rect, const Picture& picture) override;
  void DrawRecording(const Recording& recording) override;

 protected:
  ~GatheringCanvas() override = default;

  // Does something with the layers gathered so far and empties the stack.
  virtual void Flush() = 0;
  // The same with layers from elsewhere, whose glyphs of font n have the font `fonts[n]` here.
  virtual void FlushForeign(const std::vector<Layer>& layers, std::span<const int> fonts) = 0;

  // The glyphs of every layer that has been gathered here.
  GlyphTable glyphs_;
  LayerStack layers_;

 private:
  // What the lines of one text share.
  struct TextBlock {
    const LogFont& font;
    GlyphTable::Face& face;
    const FontMetrics& metrics;
    Color color;
    int spacing;
    std::optional<Box> clip;

    Box Clipped(const Box& box) const { return clip ? box.Intersection(*clip) : box; }
  };

  Layer& LayerFor(Color color, const Box& bounds);
  void AddTextLine(const TextBlock& block, std::string_view gbk, const Box& place);
  void AddRule(const TextBlock& block, const Box& place, double top);

  const TextColors textColors_;
  std::vector<TextLine> lines_;  // Kept between texts to spare allocations.
};

}  // namespace pq::canvas
