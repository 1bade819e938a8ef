// The canvas of both screen and paper. Private to this folder.
#pragma once

#include "platform/canvas/layerPainter.h"
#include "platform/canvas/pdfDocument.h"

namespace pq::canvas {

class PainterCanvas final : public Canvas {
 public:
  PainterCanvas(QPainter& painter, Surface surface, TextColors textColors)
      : painter_(painter), surface_(surface), textColors_(textColors) {}
  ~PainterCanvas() override { Flush(); }

  void DrawLine(Point from, Point to, const Pen& pen) override;
  void FillRect(const Rect& rect, Color color) override;
  void FillUpToLeftLine(const Rect& rect, Color color) override;
  void DrawText(const Rect& rect, const Text& text, const LogFont& font,
                const TextStyle& style) override;
  void DrawPicture(const Rect& rect, const Picture& picture) override;

  // Units of the painter per page pixel, for what is drawn from now on.
  void SetScale(double scale);
  // Paints what has been gathered.
  void Flush();

 private:
  // What the lines of one text share.
  struct TextBlock {
    const LogFont& font;
    const FontMetrics& metrics;
    Color color;
    int spacing;
    std::optional<Box> clip;

    Box Clipped(const Box& box) const { return clip ? box.Intersection(*clip) : box; }
  };

  Layer& LayerFor(Color color, const Box& bounds);
  void AddTextLine(const TextBlock& block, std::string_view gbk, const Box& place);
  void AddRule(const TextBlock& block, const Box& place, double top);

  QPainter& painter_;
  const Surface surface_;
  const TextColors textColors_;
  double scale_ = 1;
  GlyphTable glyphs_;
  LayerStack layers_;
  std::vector<TextLine> lines_;  // Kept between texts to spare allocations.
};

}  // namespace pq::canvas
