// Which installed font draws a face, and how wide its characters are. Private to this folder; safe
// on any thread.
#pragma once

#include <span>

#include "platform/canvas/font.h"

class QRawFont;

namespace pq::canvas {

// A Chinese face that lies on the fixed grid.
struct ClassicFace {
  Text name;
  Text latinName;
  const char* standIn;  // The family that draws it where it is not installed.
};

std::span<const ClassicFace> ClassicFaces();
// Under any of its names; null for every other face. Needs no Qt.
const ClassicFace* FindClassicFace(const Text& faceName);

// One face in one style, off the grid. Lengths are in ems.
class OutlineFace {
 public:
  virtual double Ascent() const = 0;
  virtual double LineHeight() const = 0;
  virtual double Advance(char32_t character) const = 0;

 protected:
  ~OutlineFace() = default;
};

// Lives as long as the process. Null for a face on the grid: a classic one, or a Chinese one that
// is not installed and so gets a classic one in its place.
const OutlineFace* FindOutlineFace(const LogFont& font);

// The installed font for `font`, unhinted and without underline or strike-out.
QFont InstalledFont(const LogFont& font, int emPixels);

// `font` itself when it has the character or no other font has; else the nearest that has. It is
// bold or italic only where its file is, because Qt's imitations of the two do not reach a PDF, and
// it never merges fonts.
QFont FontWithCharacter(const QFont& font, char32_t character);

bool HasBoldGlyphs(const QRawFont& font);
bool HasItalicGlyphs(const QRawFont& font);

// 0 when the font lacks it.
uint32_t GlyphOf(const QRawFont& font, char32_t character);
// In pixels, unhinted.
double AdvanceOf(const QRawFont& font, uint32_t glyph);

}  // namespace pq::canvas
