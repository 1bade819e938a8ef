#include "platform/canvas/glyphTable.h"

#include <QFont>
#include <QRawFont>
#include <cmath>

namespace pq::canvas {
namespace {

// Few factors make few glyph runs.
constexpr double kSqueezeSteps = 16;
// A glyph may be this much too wide, in parts of its room, before it is narrowed.
constexpr double kTolerance = 1.03;

}  // namespace

GlyphTable::Face::Face(GlyphTable& table, const LogFont& font)
    : table_(table),
      metrics_(font),
      installed_(std::make_unique<QFont>(InstalledFont(font, metrics_.Em()))) {}

GlyphTable::Face::~Face() = default;

const Glyph& GlyphTable::Face::GlyphFor(std::string_view character) {
  uint16_t code = 0;
  for (const unsigned char byte : character) code = code << 8 | byte;
  std::unique_ptr<Block>& block = blocks_[code >> 8];
  if (!block) block = std::make_unique<Block>();
  std::optional<Glyph>& glyph = (*block)[code & 0xFF];
  if (!glyph) glyph = LookUp(character);
  return *glyph;
}

Glyph GlyphTable::Face::LookUp(std::string_view character) {
  const char32_t unicode = FontMetrics::Decode(character);
  const QRawFont font = FontWithCharacter(*installed_, unicode);
  Glyph glyph{.form = {.font = table_.NumberOf(font),
                       .imitatesBold = installed_->bold() && !HasBoldGlyphs(font),
                       .imitatesItalic = installed_->italic() && !HasItalicGlyphs(font)},
              .index = GlyphOf(font, unicode)};
  if (!metrics_.IsOnGrid()) return glyph;

  const double room = metrics_.Advance(character);
  const double width = AdvanceOf(font, glyph.index);
  if (width > room * kTolerance) {
    glyph.form.squeeze = std::max(1.0, std::floor(room / width * kSqueezeSteps)) / kSqueezeSteps;
  } else if (width * kTolerance < room) {
    glyph.shift = (room - width) / 2;
  }
  return glyph;
}

GlyphTable::GlyphTable() = default;
GlyphTable::~GlyphTable() = default;

GlyphTable::Face& GlyphTable::FaceFor(const LogFont& font) {
  if (lastFace_ == faces_.end() || !IsFaceOf(lastFace_->first, font)) {
    lastFace_ =
        faces_
            .try_emplace({font.height, font.IsBold(), font.italic != 0, font.faceName}, *this, font)
            .first;
  }
  return lastFace_->second;
}

bool GlyphTable::IsFaceOf(const FaceKey& key, const LogFont& font) {
  const auto& [height, isBold, isItalic, faceName] = key;
  return height == font.height && isBold == font.IsBold() && isItalic == (font.italic != 0) &&
         faceName == font.faceName;
}

int GlyphTable::NumberOf(const QRawFont& font) {
  const auto found =
      std::ranges::find_if(fonts_, [&](const auto& known) { return *known == font; });
  const auto number = static_cast<int>(found - fonts_.begin());
  if (found == fonts_.end()) fonts_.push_back(std::make_unique<QRawFont>(font));
  return number;
}

}  // namespace pq::canvas
