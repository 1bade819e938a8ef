// What pages are drawn on, be it a window or paper.
#pragma once

#include <memory>

#include "platform/canvas/font.h"
#include "platform/canvas/picture.h"
#include "platform/canvas/textMeasure.h"
#include "platform/core/geometry.h"

class QPainter;

namespace pq::canvas {

// The three enumerations have the values that styles store. Any other value acts as the first.
enum class PenStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot };
enum class HorzAlign { kLeft, kCenter, kRight };
enum class VertAlign { kTop, kCenter, kBottom };

enum class TextColors {
  kAsGiven,
  kMonochrome,  // Text that is not white is black, for a printer without colours.
};

class Recording;

struct Pen {
  Color color = kBlack;
  int width = 1;  // Less than 1 draws as 1.
  PenStyle style = PenStyle::kSolid;

  friend bool operator==(const Pen&, const Pen&) = default;
};

struct TextStyle {
  Color color = kBlack;
  HorzAlign horzAlign = HorzAlign::kLeft;
  VertAlign vertAlign = VertAlign::kTop;
  TextFlow flow;
};

// Coordinates are page pixels at 96 dots per inch, from the corner of the physical paper; any
// values are safe. What is drawn later covers what was drawn earlier. Drawing cell by cell is
// cheap, since the canvas gathers what shares a pen or a font. A canvas belongs to one thread.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Covers the pixels of both ends; a wider pen grows to both sides.
  virtual void DrawLine(Point from, Point to, const Pen& pen) = 0;
  virtual void FillRect(const Rect& rect, Color color) = 0;
  // The same for a caller that next draws a solid line over the leftmost pixels. The fill need not
  // cover what lies there, so those of a whole table can be painted together.
  virtual void FillUpToLeftLine(const Rect& rect, Color color) { FillRect(rect, color); }
  // Wrapped at the width of `rect`, aligned in it, and cut off at its edges.
  virtual void DrawText(const Rect& rect, const Text& text, const LogFont& font,
                        const TextStyle& style) = 0;
  // Stretched to fill `rect`.
  virtual void DrawPicture(const Rect& rect, const Picture& picture) = 0;
  // What was drawn on a Recorder's canvas, as if it had been drawn here.
  virtual void DrawRecording(const Recording& recording) = 0;

  // A line that replaces the one beneath it: its gaps show `ground`. Prefer this to erasing with a
  // line of your own, because it costs nothing extra for a solid pen.
  void DrawLineOver(Point from, Point to, const Pen& pen, Color ground);
  // The outermost pixels of `rect`.
  void DrawFrame(const Rect& rect, const Pen& pen);
};

// A canvas on an active painter, `zoom` times as large as the painter's own coordinates, with lines
// and fills on whole pixels of the device. The drawing is complete only when the canvas has been
// destroyed; the painter is then as it was before.
std::unique_ptr<Canvas> ScreenCanvas(QPainter& painter, double zoom = 1);

}  // namespace pq::canvas
