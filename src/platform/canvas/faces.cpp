/*
 * Picks the installed family that draws a requested face, and measures the faces that do not lie
 * on the grid. GridFaceOf decides whether a classic face governs a name, FamilyOf turns that into
 * a family, InstalledFont builds the QFont, and FontWithCharacter swaps it for another font when a
 * character is missing. FindOutlineFace keeps a process-wide table of measured faces by name,
 * boldness and slant; sizes share an entry because its lengths are in ems. One lock guards that
 * table, and a second inside each face guards its advances.
 */
#include "platform/canvas/faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/desktop/application.h"
#include "platform/text/qtText.h"

namespace pq::canvas {
namespace {

constexpr char kMing[] = "AR PL UMing CN";
constexpr char kKai[] = "AR PL UKai CN";
constexpr char kHei[] = "WenQuanYi Zen Hei Mono";

// Large enough for Qt's 1/64 pixel to be exact.
constexpr int kMeasuringEm = 2048;

bool IsInstalled(const Text& faceName) {
  return !faceName.IsEmpty() && QFontDatabase::hasFamily(pq::ToQt(faceName));
}

// The lead byte of a two-byte GBK character is at least 0x81, so one Chinese character is enough
// to fail. An empty text passes, which is why GridFaceOf tests for that first.
bool IsAscii(const Text& text) {
  return std::ranges::all_of(text.Gbk(), [](unsigned char byte) { return byte < 0x80; });
}

// Fontconfig finds a likeness for a missing Latin face, but not for a Chinese one.
const ClassicFace* GridFaceOf(const Text& faceName) {
  if (const ClassicFace* classic = FindClassicFace(faceName)) return classic;
  if (!faceName.IsEmpty() && (IsAscii(faceName) || IsInstalled(faceName))) return nullptr;
  // What remains is an empty name or a Chinese one that is not installed. Its characters choose
  // the likeness: 幼圆 becomes 黑体, 华文楷体 becomes 楷体, and a name with no such hint becomes 宋体.
  if (faceName.Contains("黑"_t) || faceName.Contains("圆"_t)) return FindClassicFace("黑体"_t);
  return FindClassicFace(faceName.Contains("楷"_t) ? "楷体"_t : "宋体"_t);
}

QString FamilyOf(const Text& faceName) {
  const ClassicFace* classic = GridFaceOf(faceName);
  if (!classic || IsInstalled(faceName)) return pq::ToQt(faceName);
  return IsInstalled(classic->latinName) ? pq::ToQt(classic->latinName) : classic->standIn;
}

// The style bits in the font file's header; nothing for a kind of file that has none.
std::optional<uint8_t> StyleBitsOf(const QRawFont& font) {
  // The low byte of the big-endian macStyle field, which starts at byte 44 of the table.
  constexpr int kOffset = 45;
  const QByteArray header = font.fontTable("head");
  return header.size() > kOffset ? std::optional<uint8_t>(header[kOffset]) : std::nullopt;
}

// Qt's imitations of bold and italic do not reach a PDF.
QFont WithoutImitations(QFont font) {
  if (!font.bold() && !font.italic()) return font;
  // Taken before either flag changes, so that both tests look at the file that the full request
  // led to. If that file is bold but upright, a bold italic request keeps its bold and loses its
  // italic.
  const QRawFont asked = QRawFont::fromFont(font);
  font.setBold(font.bold() && HasBoldGlyphs(asked));
  font.setItalic(font.italic() && HasItalicGlyphs(asked));
  return font;
}

bool HasCharacter(const QFont& font, char32_t character) {
  return GlyphOf(QRawFont::fromFont(font), character) != 0;
}

// Holds numbers only, because Qt's fonts belong to the thread that made them.
class MeasuredFace final : public OutlineFace {
 public:
  explicit MeasuredFace(const LogFont& font) : font_(font) {
    const QRawFont raw = QRawFont::fromFont(InstalledFont(font_, kMeasuringEm));
    // A font that cannot be loaded keeps the default ascent and line height, so callers still get
    // usable lengths.
    if (!raw.isValid() || raw.ascent() <= 0) return;
    ascent_ = raw.ascent() / kMeasuringEm;
    lineHeight_ = ascent_ + std::max(0.0, raw.descent()) / kMeasuringEm;
  }

  double Ascent() const override { return ascent_; }
  double LineHeight() const override { return lineHeight_; }

  // Builds its fonts anew on the calling thread for each character not yet known. The lock is held
  // while measuring, so two threads cannot measure the same character twice. A character that no
  // font has gets the advance of glyph 0, and that is remembered too.
  double Advance(char32_t character) const override {
    const std::lock_guard lock(mutex_);
    const auto known = advances_.find(character);
    if (known != advances_.end()) return known->second;
    const QRawFont raw =
        QRawFont::fromFont(FontWithCharacter(InstalledFont(font_, kMeasuringEm), character));
    return advances_[character] = AdvanceOf(raw, GlyphOf(raw, character)) / kMeasuringEm;
  }

 private:
  // Kept so that Advance can build the font again on whichever thread asks.
  const LogFont font_;
  double ascent_ = 0.8;
  double lineHeight_ = 1;
  mutable std::mutex mutex_;
  mutable std::unordered_map<char32_t, double> advances_;
};

}  // namespace

std::span<const ClassicFace> ClassicFaces() {
  // Not deleted, so pointers into the list stay valid even while other statics are destroyed at
  // exit.
  static const auto* const faces = new std::vector<ClassicFace>{
      {"宋体"_t, "SimSun"_t, kMing},
      {"新宋体"_t, "NSimSun"_t, kMing},
      {"黑体"_t, "SimHei"_t, kHei},
      {"楷体"_t, "KaiTi"_t, kKai},
      {"仿宋"_t, "FangSong"_t, kMing},
      {"隶书"_t, "LiSu"_t, kKai},
      {"楷体_GB2312"_t, "KaiTi_GB2312"_t, kKai},
      {"仿宋_GB2312"_t, "FangSong_GB2312"_t, kMing},
  };
  return *faces;
}

const ClassicFace* FindClassicFace(const Text& faceName) {
  static const std::span<const ClassicFace> faces = ClassicFaces();
  // The first entry is the default face of a LogFont, so one plain comparison settles that case
  // before the loop tries both names of each entry.
  if (faceName == faces.front().name) return &faces.front();
  for (const ClassicFace& face : faces) {
    if (SameText(faceName, face.name) || SameText(faceName, face.latinName)) return &face;
  }
  return nullptr;
}

const OutlineFace* FindOutlineFace(const LogFont& font) {
  if (font.faceName.IsEmpty() || FindClassicFace(font.faceName)) return nullptr;

  struct Known {
    std::mutex mutex;
    std::map<std::tuple<Text, bool, bool>, std::unique_ptr<MeasuredFace>> faces;
  };
  static auto* const known = new Known;

  desktop::EnsureApplication();
  // Held while a new face is measured, so a second thread asking for it waits and gets the
  // finished one.
  const std::lock_guard lock(known->mutex);
  // The key takes IsBold rather than the weight, so weights 600 and 700 share an entry.
  const auto [entry, isNew] =
      known->faces.try_emplace({font.faceName, font.IsBold(), font.italic != 0});
  // An entry for a Chinese face that is not installed stays null, and later calls find that answer
  // without asking the font database again.
  if (isNew && !GridFaceOf(font.faceName)) entry->second = std::make_unique<MeasuredFace>(font);
  return entry->second.get();
}

QFont InstalledFont(const LogFont& font, int emPixels) {
  desktop::EnsureApplication();
  QFont installed(FamilyOf(font.faceName));
  installed.setPixelSize(emPixels);
  installed.setBold(font.IsBold());
  installed.setItalic(font.italic != 0);
  // Hinting would round advances to whole pixels at small sizes, and they would no longer scale
  // with the em.
  installed.setHintingPreference(QFont::PreferNoHinting);
  return installed;
}

QFont FontWithCharacter(const QFont& font, char32_t character) {
  QFont candidate = font;
  // Set before any font is tried; `own` and the later fonts are copies of the candidate and
  // inherit it.
  candidate.setStyleStrategy(QFont::NoFontMerging);
  const QFont own = WithoutImitations(candidate);
  if (HasCharacter(own, character)) return own;

  const auto search = [&](const QStringList& families) -> std::optional<QFont> {
    // The first family that has the character wins. The candidate keeps the bold and italic that
    // were asked for, because WithoutImitations changes a copy; a family without a bold file does
    // not cost the next one its bold.
    for (const QString& family : families) {
      candidate.setFamily(family);
      const QFont other = WithoutImitations(candidate);
      if (HasCharacter(other, character)) return other;
    }
    return std::nullopt;
  };
  std::optional<QFont> found = search({kMing, kHei, "DejaVu Sans"});
  // Going through every family for Simplified Chinese is slow, so it waits until the three usual
  // ones have failed.
  if (!found) found = search(QFontDatabase::families(QFontDatabase::SimplifiedChinese));
  return found.value_or(own);
}

// Bit 0 of the style byte means bold and bit 1 italic, so a value of 3 means both. Without the
// byte, what Qt reports about the font decides.
bool HasBoldGlyphs(const QRawFont& font) {
  const auto bits = StyleBitsOf(font);
  return bits ? *bits & 1 : font.weight() >= QFont::DemiBold;
}

bool HasItalicGlyphs(const QRawFont& font) {
  const auto bits = StyleBitsOf(font);
  return bits ? *bits & 2 : font.style() != QFont::StyleNormal;
}

uint32_t GlyphOf(const QRawFont& font, char32_t character) {
  if (!font.isValid()) return 0;
  // A character beyond the basic plane becomes two UTF-16 units but still one glyph, hence the
  // string and its first index.
  return font.glyphIndexesForString(QString::fromUcs4(&character, 1)).value(0);
}

double AdvanceOf(const QRawFont& font, uint32_t glyph) {
  QPointF advance;
  font.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
  return advance.x();
}

}  // namespace pq::canvas
