/*
 * Turns a font into whole-pixel metrics and cuts a text into lines. Next takes one line off the
 * front of rest_, by the byte count alone where WholeLineOnGrid allows it and otherwise by a walk
 * through the characters, and then drops the break behind it. The lines are views into the
 * borrowed text, so they last no longer than its bytes.
 */
#include "platform/canvas/textLayout.h"

#include <cmath>

#include "platform/core/shortcuts.h"
#include "platform/text/encodings.h"

namespace pq::canvas {
namespace {

constexpr int kMaxEm = 2048;
// The part of the em that lies above the baseline in the classic faces.
constexpr double kGridAscent = 0.86;

// Adding a half and truncating rounds correctly only for values that are not negative.
int Rounded(double pixels) { return static_cast<int>(pixels + 0.5); }

// A positive height is that of the line, a negative one that of the em, and zero takes the default
// font's. With an outline whose line height is 1.2 em, 24 gives an em of 20 and -24 one of 24; on
// the grid both give 24.
int EmOf(int32_t height, const OutlineFace* outline) {
  // Widened before abs, since the lowest int32_t has no positive counterpart.
  double em = std::abs(static_cast<double>(height != 0 ? height : LogFont().height));
  if (height > 0 && outline) em /= outline->LineHeight();
  return Rounded(std::clamp<double>(em, 1, kMaxEm));
}

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

std::string_view CharAt(std::string_view gbk, size_t position) {
  return gbk.substr(position, encodings::GbkCharSize(gbk, position));
}

}  // namespace

// The later members are computed from outline_ and em_, so those two must stay declared first.
FontMetrics::FontMetrics(const LogFont& font)
    : outline_(FindOutlineFace(font)),
      em_(EmOf(font.height, outline_)),
      ascent_(Rounded(em_ * (outline_ ? outline_->Ascent() : kGridAscent))),
      lineHeight_(outline_ ? std::max(1, Rounded(em_ * outline_->LineHeight())) : em_) {}

char32_t FontMetrics::Decode(std::string_view character) {
  size_t position = 0;
  return IsBlank(character[0]) ? U' ' : encodings::NextGbkChar(character, position);
}

double FontMetrics::OutlineAdvance(std::string_view character) const {
  return std::round(outline_->Advance(Decode(character)) * em_ * 64) / 64;
}

// The end is a flag and not a test for an empty rest_, so that an empty text still yields one
// line.
std::optional<TextLine> LineBreaker::Next() {
  if (isAtEnd_) return std::nullopt;
  const TextLine line = FirstLine();
  rest_.remove_prefix(line.gbk.size());
  SkipBreak();
  isAtEnd_ = rest_.empty();
  return line;
}

std::optional<TextLine> LineBreaker::WholeLineOnGrid(std::string_view gbk,
                                                     const FontMetrics& metrics, TextFlow flow,
                                                     double width) {
  // Most texts need no walk through their characters: on the grid every byte is half an em wide.
  // OneLineBytes tells the planner in advance which texts this takes as one line.
  if (!metrics.IsOnGrid() || flow.spacing != 0 || !shortcuts::Enabled()) return std::nullopt;
  // At an em of 16, ten bytes take 80 pixels: they fit a width of 80 but not of 79.
  const double lineWidth = metrics.Em() * 0.5 * static_cast<double>(gbk.size());
  if (flow.wrap == Wrap::kWords && lineWidth > width) return std::nullopt;
  const auto isControl = [](char byte) { return FontMetrics::IsControl(byte); };
  // Control characters take no room and may end a line, so counting bytes would be wrong for them.
  if (std::ranges::any_of(gbk, isControl)) return std::nullopt;
  return TextLine{gbk, lineWidth};
}

TextLine LineBreaker::FirstLine() const {
  if (const auto whole = WholeLineOnGrid(rest_, metrics_, flow_, width_)) return *whole;
  return flow_.wrap == Wrap::kWords ? WrappedLine() : WholeText();
}

TextLine LineBreaker::WholeText() const {
  TextLine line{rest_};
  for (size_t position = 0; position < rest_.size();) {
    const std::string_view character = CharAt(rest_, position);
    line.width += metrics_.Step(character, flow_.spacing);
    position += character.size();
  }
  return line;
}

// Adds characters until one does not fit, then goes back to the last place where a break was
// allowed. On the grid with an em of 16 and a width of 32, "ab", two blanks and "cd" reach 32
// pixels before the "c"; the result is "ab", and SkipBreak drops the blanks.
TextLine LineBreaker::WrappedLine() const {
  TextLine line;
  TextLine toLastBreak;
  std::string_view previous;
  for (size_t position = 0; position < rest_.size(); position = line.gbk.size()) {
    if (rest_[position] == '\r' || rest_[position] == '\n') break;
    const std::string_view character = CharAt(rest_, position);
    const bool mayBreak = IsBlank(character[0]) || character.size() == 2 || previous.size() == 2;
    // Only the first blank of a run sets the break, which keeps the run out of the line. The test
    // of position also guards previous, which is empty at first.
    if (position > 0 && mayBreak && !IsBlank(previous[0])) toLastBreak = line;

    const double step = metrics_.Step(character, flow_.spacing);
    // The first character is taken even when it is too wide, or Next would make no progress.
    if (position > 0 && step > 0 && line.width + step > width_) {
      return toLastBreak.gbk.empty() ? line : toLastBreak;
    }
    line = {rest_.substr(0, position + character.size()), line.width + step};
    previous = character;
  }
  return line;
}

// Blanks are left only where a line was wrapped; a break right after them adds no empty line.
void LineBreaker::SkipBreak() {
  while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
  // CR and LF in this order count as one break, so a second pair right behind yields an empty
  // line.
  if (rest_.starts_with('\r')) rest_.remove_prefix(1);
  if (rest_.starts_with('\n')) rest_.remove_prefix(1);
}

}  // namespace pq::canvas
