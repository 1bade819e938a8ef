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

uint16_t BigEndian16(const QByteArray& table, qsizetype offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(table[offset]) << 8 |
                               static_cast<uint8_t>(table[offset + 1]));
}

// The advances that a font's file holds, read without loading an outline. Qt loads the outline
// of each glyph whose advance it is asked for, and on a thread that only looks glyphs up that
// would map much of the file a second time beside the thread that draws them.
class DesignAdvances {
 public:
  explicit DesignAdvances(const QRawFont& font) {
    const QByteArray header = font.fontTable("head");
    const QByteArray horizontal = font.fontTable("hhea");
    const QByteArray metrics = font.fontTable("hmtx");
    if (header.size() < 20 || horizontal.size() < 36) return;
    const uint16_t unitsPerEm = BigEndian16(header, 18);
    const uint16_t count = BigEndian16(horizontal, 34);
    if (unitsPerEm == 0 || count == 0 || metrics.size() < 4 * qsizetype{count}) return;
    for (qsizetype glyph = 0; glyph < count; ++glyph) {
      advances_.push_back(BigEndian16(metrics, 4 * glyph));
    }
    pixelsPerUnit_ = font.pixelSize() / unitsPerEm;
  }

  // In pixels; Qt's own where the file holds none.
  double Of(const QRawFont& font, uint32_t glyph) const {
    if (advances_.empty()) return AdvanceOf(font, glyph);
    // Glyphs beyond the table share the last advance.
    return advances_[std::min<size_t>(glyph, advances_.size() - 1)] * pixelsPerUnit_;
  }

 private:
  std::vector<uint16_t> advances_;  // In the font's units, by glyph.
  double pixelsPerUnit_ = 0;
};

FontRecipe RecipeOf(const QFont& font) {
  FontRecipe recipe{.pixelSize = font.pixelSize(), .bold = font.bold(), .italic = font.italic()};
  for (const QString& family : font.families()) recipe.families.push_back(family.toStdString());
  return recipe;
}

// What FontWithCharacter would have chosen on this thread.
QFont FontOf(const FontRecipe& recipe) {
  QFont font;
  QStringList families;
  for (const std::string& family : recipe.families) families.append(QString::fromStdString(family));
  font.setFamilies(families);
  font.setPixelSize(recipe.pixelSize);
  font.setBold(recipe.bold);
  font.setItalic(recipe.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace

GlyphTable::Face::Face(GlyphTable& table, const LogFont& font)
    : table_(table),
      metrics_(font),
      installed_(std::make_unique<QFont>(InstalledFont(font, metrics_.Em()))) {}

GlyphTable::Face::~Face() = default;

const Glyph& GlyphTable::Face::Keep(std::string_view character, uint16_t code) {
  std::unique_ptr<Block>& block = blocks_[code >> 8];
  if (!block) block = std::make_unique<Block>();
  std::optional<Glyph>& glyph = (*block)[code & 0xFF];
  if (!glyph) {
    glyph = LookUp(character);
    const auto known = std::ranges::find(forms_, glyph->form);
    glyph->formNumber = static_cast<int>(known - forms_.begin());
    if (known == forms_.end()) forms_.push_back(glyph->form);
  }
  return *glyph;
}

Glyph GlyphTable::Face::LookUp(std::string_view character) {
  const char32_t unicode = FontMetrics::Decode(character);
  const int number = table_.NumberOf(FontWithCharacter(*installed_, unicode));
  const QRawFont& font = table_.Font(number);
  Glyph glyph{.form = {.font = number,
                       .imitatesBold = installed_->bold() && !HasBoldGlyphs(font),
                       .imitatesItalic = installed_->italic() && !HasItalicGlyphs(font)},
              .index = GlyphOf(font, unicode)};
  if (!metrics_.IsOnGrid()) return glyph;

  const double room = metrics_.Advance(character);
  const double width = table_.AdvanceOf(number, glyph.index);
  if (width > room * kTolerance) {
    glyph.form.squeeze = std::max(1.0, std::floor(room / width * kSqueezeSteps)) / kSqueezeSteps;
  } else if (width * kTolerance < room) {
    glyph.shift = (room - width) / 2;
  }
  return glyph;
}

struct GlyphTable::Known {
  FontRecipe recipe;
  QRawFont font;
  std::optional<DesignAdvances> advances;  // Read on first need.
};

GlyphTable::GlyphTable() = default;
GlyphTable::~GlyphTable() = default;

GlyphTable::Face& GlyphTable::AddFace(const LogFont& font) {
  lastFace_ =
      faces_.try_emplace({font.height, font.IsBold(), font.italic != 0, font.faceName}, *this, font)
          .first;
  return lastFace_->second;
}

const QRawFont& GlyphTable::Font(int number) const { return fonts_[number]->font; }

double GlyphTable::AdvanceOf(int number, uint32_t glyph) {
  Known& known = *fonts_[number];
  if (!known.advances) known.advances.emplace(known.font);
  return known.advances->Of(known.font, glyph);
}

std::vector<FontRecipe> GlyphTable::Recipes() const {
  std::vector<FontRecipe> recipes;
  for (const auto& known : fonts_) recipes.push_back(known->recipe);
  return recipes;
}

int GlyphTable::NumberOf(const FontRecipe& recipe) {
  const auto found =
      std::ranges::find(numbersOfRecipes_, recipe, &std::pair<FontRecipe, int>::first);
  if (found != numbersOfRecipes_.end()) return found->second;
  return numbersOfRecipes_.emplace_back(recipe, NumberOf(FontOf(recipe))).second;
}

int GlyphTable::NumberOf(const QFont& font) {
  QRawFont raw = QRawFont::fromFont(font);
  const auto found =
      std::ranges::find_if(fonts_, [&](const auto& known) { return known->font == raw; });
  const auto number = static_cast<int>(found - fonts_.begin());
  if (found == fonts_.end()) {
    fonts_.push_back(std::make_unique<Known>(Known{RecipeOf(font), std::move(raw), {}}));
  }
  return number;
}

}  // namespace pq::canvas
