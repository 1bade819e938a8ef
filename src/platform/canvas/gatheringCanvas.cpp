/*
 * Turns drawing calls into strokes, fills, pictures and glyph runs, gathered in layers by colour.
 * Most calls bound their coordinates, work out the box they cover and ask the layer stack for a
 * layer; when the stack is crowded, Flush empties it first. Text is broken into lines, aligned in
 * its room and looked up glyph by glyph in glyphs_, whose font numbers the runs carry. A recording
 * is passed on batch by batch, after its fonts have been given numbers in this canvas's table.
 */
#include "platform/canvas/gatheringCanvas.h"

#include <cmath>

#include "platform/canvas/recording.h"
#include "platform/text/encodings.h"

namespace pq::canvas {
namespace {

// Far beyond any paper, and well within what Qt's fixed-point numbers hold.
constexpr int kMaxCoordinate = 1 << 18;
constexpr int kMaxPenWidth = 1 << 10;

int Bounded(int coordinate) {
  return std::min(std::max(coordinate, -kMaxCoordinate), kMaxCoordinate);
}

// A rectangle wholly beyond the limit collapses: edges at 300000 and 400000 both become 262144,
// leaving no width, and the callers drop it.
Box BoxOf(const Rect& rect) {
  const auto edge = [](int coordinate) -> double { return Bounded(coordinate); };
  return {edge(rect.left), edge(rect.top), edge(rect.right), edge(rect.bottom)};
}

// Styles may hold flags in the fourth byte.
Color Opaque(Color color) { return Color::Rgb(color.Red(), color.Green(), color.Blue()); }

// Relies on the order of the enumerators. A value past the last one counts as solid.
bool IsBroken(PenStyle style) { return style > PenStyle::kSolid && style <= PenStyle::kDashDotDot; }

// How far aligning moves something that is `slack` smaller than its room.
template <class Align>
double OffsetOf(Align align, Align farSide, double slack) {
  // The slack is negative when the content is too large. Centring then lets it stick out on both
  // sides: 5 gives 2, and -5 gives -3.
  if (align == Align::kCenter) return std::floor(slack / 2);
  return align == farSide ? slack : 0;
}

// A line that is only too long is cut only at its sides, so that all such lines of a column can
// share one clip and one glyph run.
Box ClipFor(const Box& line, const Box& room) {
  if (line.top < room.top || line.bottom > room.bottom) return room;
  return {room.left, -HUGE_VAL, room.right, HUGE_VAL};
}

}  // namespace

void Canvas::DrawLineOver(Point from, Point to, const Pen& pen, Color ground) {
  // The ground goes first, at the same width, so that the gaps show it and not what was drawn
  // there before.
  if (IsBroken(pen.style)) DrawLine(from, to, {ground, pen.width});
  DrawLine(from, to, pen);
}

void Canvas::DrawFrame(const Rect& rect, const Pen& pen) {
  if (rect.IsEmpty()) return;
  // The right and bottom edges lie outside the rectangle, so a frame from 0 to 10 has its last
  // line at 9.
  const int right = rect.right - 1;
  const int bottom = rect.bottom - 1;
  for (const int y : {rect.top, bottom}) DrawLine({rect.left, y}, {right, y}, pen);
  for (const int x : {rect.left, right}) DrawLine({x, rect.top}, {x, bottom}, pen);
}

void GatheringCanvas::DrawLine(Point from, Point to, const Pen& pen) {
  // Puts the ends in one order, so that a line gives the same stroke whichever way it was drawn.
  if (std::pair(to.x, to.y) < std::pair(from.x, from.y)) std::swap(from, to);
  const Stroke stroke{{Bounded(from.x), Bounded(from.y)},
                      {Bounded(to.x), Bounded(to.y)},
                      std::clamp(pen.width, 1, kMaxPenWidth),
                      IsBroken(pen.style) ? pen.style : PenStyle::kSolid};
  // Must come before TopOf, because flushing empties the stack that the pointer leads into.
  if (layers_.IsCrowded()) Flush();
  const Color color = Opaque(pen.color);
  // Most lines go on top of the lines before them, and there need no box.
  Layer* const top = layers_.TopOf(color);
  (top ? *top : layers_.LayerFor(color, stroke.Bounds())).AddStroke(stroke);
}

void GatheringCanvas::FillRect(const Rect& rect, Color color) {
  const Box box = BoxOf(rect);
  if (!box.IsEmpty()) LayerFor(color, box).AddFill(box);
}

void GatheringCanvas::FillUpToLeftLine(const Rect& rect, Color color) {
  const Box box = BoxOf(rect);
  // The layer is sought with bounds that leave out the first column, while the fill still covers
  // it. For a box from 10 to 20 the bounds start at 11, so a line at 10 does not count as
  // overlapped.
  if (!box.IsEmpty()) LayerFor(color, {box.left + 1, box.top, box.right, box.bottom}).AddFill(box);
}

void GatheringCanvas::DrawPicture(const Rect& rect, const Picture& picture) {
  const Box box = BoxOf(rect);
  if (!box.IsEmpty()) layers_.AddPicture(box, picture);
}

void GatheringCanvas::DrawText(const Rect& rect, const Text& text, const LogFont& font,
                               const TextStyle& style) {
  const Box room = BoxOf(rect);
  if (text.IsEmpty() || room.IsEmpty()) return;

  GlyphTable::Face& face = glyphs_.FaceFor(font);
  const FontMetrics& metrics = face.Metrics();
  lines_.clear();
  // A text that the breaker would take whole as its first line has no other.
  if (const auto whole =
          LineBreaker::WholeLineOnGrid(text.Gbk(), metrics, style.flow, room.Width())) {
    lines_.push_back(*whole);
  } else {
    LineBreaker breaker(text, metrics, style.flow, room.Width());
    while (const auto line = breaker.Next()) lines_.push_back(*line);
  }

  // White text stays white, since it would vanish on a dark fill if it turned black. Opaque drops
  // the flags that would spoil the comparison.
  const bool turnsBlack = textColors_ == TextColors::kMonochrome && Opaque(style.color) != kWhite;
  TextBlock block{font, face, metrics, turnsBlack ? kBlack : style.color, style.flow.spacing};
  const double height = static_cast<double>(lines_.size()) * metrics.LineHeight();
  // Three lines of 9 pixels centred in a room of 20 have a slack of -7, and so start 4 pixels
  // above it.
  double top = room.top + OffsetOf(style.vertAlign, VertAlign::kBottom, room.Height() - height);
  for (const TextLine& line : lines_) {
    const double left =
        room.left + OffsetOf(style.horzAlign, HorzAlign::kRight, room.Width() - line.width);
    const Box place{left, top, left + line.width, top + metrics.LineHeight()};
    // A line that fits gets no clip, which lets it share a glyph run with other unclipped lines.
    block.clip = place.Intersection(room) == place ? std::nullopt : std::optional(room);
    // Lines outside the room are skipped, but `top` still moves on so that the next ones land in
    // their places.
    if (place.Intersects(room)) AddTextLine(block, line.gbk, place);
    top = place.bottom;
  }
}

// What is drawn afterwards covers all of it, and so cannot join its layers.
void GatheringCanvas::DrawRecording(const Recording& recording) {
  Flush();
  if (!recording.marks_) return;
  // The number at position n belongs to the recording's font n, so the order of its recipes must
  // be kept.
  std::vector<int> fonts;
  for (const FontRecipe& recipe : recording.marks_->fonts)
    fonts.push_back(glyphs_.NumberOf(recipe));
  for (const std::vector<Layer>& batch : recording.marks_->batches) FlushForeign(batch, fonts);
}

void GatheringCanvas::AddTextLine(const TextBlock& block, std::string_view gbk, const Box& place) {
  const int em = block.metrics.Em();
  const double baseline = place.top + block.metrics.Ascent();
  // Slanted, bold and tightly spaced glyphs reach beyond their room.
  const double reach = block.spacing < 0 ? em : em / 4.0;
  // The layer is chosen by this box, so it has to cover all the ink. With an em of 12 and no
  // negative spacing it reaches 3 pixels past each side, unless the clip cuts it.
  const Box ink = block.Clipped({place.left - reach, place.top, place.right + reach, place.bottom});
  Layer& layer = LayerFor(block.color, ink);
  layer.AddTextBounds(ink);

  GlyphTable::Face& face = block.face;
  const FontMetrics& metrics = block.metrics;
  const bool isClipped = block.clip.has_value();
  const auto clip = isClipped ? std::optional(ClipFor(place, *block.clip)) : std::nullopt;
  GlyphRun* run = nullptr;
  int runForm = 0;
  const double spacing = block.spacing;
  double x = place.left;
  while (!gbk.empty() && x < ink.right) {
    const std::string_view character(gbk.data(), encodings::GbkCharSize(gbk, 0));
    gbk.remove_prefix(character.size());
    if (FontMetrics::IsControl(character[0])) continue;
    const double advance = metrics.Advance(character);
    // Glyphs that end left of the clipped ink are not looked up, but their advance still counts
    // below.
    if (!isClipped || x + advance > ink.left) {
      const Glyph& glyph = face.GlyphFor(character);
      // The clip is the same for the whole line, so a change of form number is the one reason to
      // ask for another run.
      if (!run || runForm != glyph.formNumber) {
        run = &layer.RunFor({glyph.form, clip});
        runForm = glyph.formNumber;
      }
      run->glyphs.push_back(glyph.index);
      run->origins.push_back({x + glyph.shift, baseline});
    }
    x += FontMetrics::StepOf(advance, spacing);
  }

  // AddRule may flush the stack, so neither `layer` nor `run` may be used from here on. With an em
  // of 12 the underline starts 1 pixel below the baseline and the strike-out 5 above it.
  if (block.font.underline) AddRule(block, place, baseline + std::round(em / 12.0));
  if (block.font.strikeOut) AddRule(block, place, baseline - std::round(em * 0.38));
}

void GatheringCanvas::AddRule(const TextBlock& block, const Box& place, double top) {
  // At least one pixel, so that small fonts keep a visible rule; an em of 40 gives 2.
  const double thickness = std::max(1.0, std::round(block.metrics.Em() / 20.0));
  const Box rule = block.Clipped({place.left, top, place.right, top + thickness});
  if (!rule.IsEmpty()) LayerFor(block.color, rule).AddFill(rule);
}

// The reference holds until the next call that may flush. The top layer is tried first because
// nothing lies above it, so its marks need no test for overlap.
Layer& GatheringCanvas::LayerFor(Color color, const Box& bounds) {
  if (layers_.IsCrowded()) Flush();
  if (Layer* const top = layers_.TopOf(Opaque(color))) return *top;
  return layers_.LayerFor(Opaque(color), bounds);
}

}  // namespace pq::canvas
