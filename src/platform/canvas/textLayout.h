// The metrics and the line breaker that measuring and drawing share. Private to this folder.
//
// Widths are multiples of 1/64 pixel, so their sums are exact and a text always fits the width that
// it was measured to have.
#pragma once

#include <optional>

#include "platform/canvas/faces.h"
#include "platform/canvas/textMeasure.h"

namespace pq::canvas {

// A font at its size, in pixels.
class FontMetrics {
 public:
  explicit FontMetrics(const LogFont& font);

  bool IsOnGrid() const { return outline_ == nullptr; }
  int Em() const { return em_; }
  int Ascent() const { return ascent_; }
  int LineHeight() const { return lineHeight_; }

  // The room of one character, given as its one or two bytes; none for a control character.
  double Advance(std::string_view character) const {
    if (IsControl(character[0])) return 0;
    return outline_ ? OutlineAdvance(character) : em_ * 0.5 * static_cast<double>(character.size());
  }
  // The same with the spacing that follows it; never negative.
  double Step(std::string_view character, int spacing) const {
    return IsControl(character[0]) ? 0 : StepOf(Advance(character), spacing);
  }
  // The step of a character that is no control character, from its advance.
  static double StepOf(double advance, double spacing) { return std::max(0.0, advance + spacing); }

  // A tab counts as a blank.
  static bool IsControl(unsigned char byte) { return (byte < ' ' && byte != '\t') || byte == 0x7F; }
  // What is drawn for a character that is no control character.
  static char32_t Decode(std::string_view character);

 private:
  double OutlineAdvance(std::string_view character) const;

  const OutlineFace* outline_;
  int em_;
  int ascent_;
  int lineHeight_;
};

struct TextLine {
  std::string_view gbk;
  double width = 0;
};

// Hands out the lines of a text, at least one. Borrows the text and the metrics.
class LineBreaker {
 public:
  LineBreaker(const Text& text, const FontMetrics& metrics, TextFlow flow, double width)
      : rest_(text.Gbk()), metrics_(metrics), flow_(flow), width_(width) {}

  std::optional<TextLine> Next();

  // The one line of a text that Next would give whole without walking through its characters: on
  // the grid, without spacing or control characters, either fitting `width` or not wrapped.
  // Nothing for other texts, and for all with the shortcuts off.
  static std::optional<TextLine> WholeLineOnGrid(std::string_view gbk, const FontMetrics& metrics,
                                                 TextFlow flow, double width);

 private:
  TextLine FirstLine() const;
  TextLine WholeText() const;
  TextLine WrappedLine() const;
  void SkipBreak();

  std::string_view rest_;
  const FontMetrics& metrics_;
  const TextFlow flow_;
  const double width_;
  bool isAtEnd_ = false;
};

}  // namespace pq::canvas
