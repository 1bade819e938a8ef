// The glyphs that one canvas has used. Private to this folder; belongs to one thread.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/canvas/textLayout.h"

namespace pq::canvas {

// What makes the same font on another thread. Qt's fonts belong to the thread that made them, but
// their files, and so the numbers of their glyphs, are the same on all.
struct FontRecipe {
  std::vector<std::string> families;  // UTF-8.
  int pixelSize = 0;
  bool bold = false;
  bool italic = false;

  friend bool operator==(const FontRecipe&, const FontRecipe&) = default;
};

// What the glyphs of one run have in common.
struct GlyphForm {
  int font;            // As numbered by the table.
  double squeeze = 1;  // Less than 1 narrows a glyph that is too wide for the grid.
  bool imitatesBold = false;
  bool imitatesItalic = false;

  friend bool operator==(const GlyphForm&, const GlyphForm&) = default;
};

// How a character is drawn in the room that it was measured to have.
struct Glyph {
  GlyphForm form;
  uint32_t index;
  double shift = 0;  // To the right, in pixels: centres a glyph that is too narrow for the grid.
  // The same for the glyphs of one face whose forms are the same, and only for those.
  int formNumber = 0;
};

class GlyphTable {
 public:
  // One face in one style and size.
  class Face {
   public:
    Face(GlyphTable& table, const LogFont& font);
    ~Face();

    const FontMetrics& Metrics() const { return metrics_; }

    // `character` is its one or two bytes.
    const Glyph& GlyphFor(std::string_view character) {
      uint16_t code = static_cast<unsigned char>(character[0]);
      if (character.size() > 1)
        code = static_cast<uint16_t>(code << 8 | static_cast<unsigned char>(character[1]));
      if (const Block* block = blocks_[code >> 8].get()) {
        if (const std::optional<Glyph>& glyph = (*block)[code & 0xFF]) return *glyph;
      }
      return Keep(character, code);
    }

   private:
    using Block = std::array<std::optional<Glyph>, 256>;

    // Looks the glyph up the first time.
    const Glyph& Keep(std::string_view character, uint16_t code);
    Glyph LookUp(std::string_view character);

    GlyphTable& table_;
    const FontMetrics metrics_;
    std::vector<GlyphForm> forms_;  // By their numbers.
    const std::unique_ptr<QFont> installed_;
    std::array<std::unique_ptr<Block>, 256> blocks_;  // By the high byte of the code.
  };

  GlyphTable();
  ~GlyphTable();

  Face& FaceFor(const LogFont& font) {
    // A page asks for the same font cell after cell.
    if (lastFace_ != faces_.end() && IsFaceOf(lastFace_->first, font)) return lastFace_->second;
    return AddFace(font);
  }
  const QRawFont& Font(int number) const;
  // Those of all fonts, by their numbers.
  std::vector<FontRecipe> Recipes() const;
  // Of a font that another table numbered.
  int NumberOf(const FontRecipe& recipe);

 private:
  struct Known;

  int NumberOf(const QFont& font);
  // In pixels, unhinted.
  double AdvanceOf(int number, uint32_t glyph);

  using FaceKey = std::tuple<int32_t, bool, bool, Text>;
  static bool IsFaceOf(const FaceKey& key, const LogFont& font) {
    const auto& [height, isBold, isItalic, faceName] = key;
    return height == font.height && isBold == font.IsBold() && isItalic == (font.italic != 0) &&
           faceName == font.faceName;
  }
  Face& AddFace(const LogFont& font);

  std::map<FaceKey, Face> faces_;
  std::map<FaceKey, Face>::iterator lastFace_ = faces_.end();
  // Fonts that are alike get one number.
  std::vector<std::unique_ptr<Known>> fonts_;
  std::vector<std::pair<FontRecipe, int>> numbersOfRecipes_;
};

}  // namespace pq::canvas
