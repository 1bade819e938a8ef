/*
 * Converts between point sizes and stored heights, lists the faces on offer, and translates a
 * LogFont to a QFont and back. ToQt and FromQt work as a pair: the first leaves the requested name
 * as a second family behind the one that draws, and the second reads it from there.
 */
#include "platform/canvas/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <cmath>
#include <limits>

#include "platform/canvas/textLayout.h"
#include "platform/desktop/application.h"
#include "platform/text/qtText.h"

namespace pq::canvas {
namespace {

constexpr double kPixelsPerPoint = kScreenDpi / 72.0;

// The limits are symmetric, so the result can be negated without overflow. Halves round away from
// zero.
int32_t RoundedToInt32(double value) {
  constexpr double kLargest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::round(std::clamp(value, -kLargest, kLargest)));
}

}  // namespace

int LogFont::PointSize() const { return PointSizeOfHeight(height); }

void LogFont::SetPointSize(int points) { height = HeightOfPointSize(points); }

// If kScreenDpi is 96, 10 points are 13.33 pixels and give -13; back again, 9.75 rounds to 10.
int32_t HeightOfPointSize(int points) { return -RoundedToInt32(points * kPixelsPerPoint); }

int PointSizeOfHeight(int32_t height) { return RoundedToInt32(std::abs(height / kPixelsPerPoint)); }

LogFont MakeFont(const Text& faceName, int points, uint8_t charSet) {
  return {.height = HeightOfPointSize(points),
          .charSet = charSet,
          .faceName = faceName.Truncated(kMaxFaceNameSize)};
}

TextList FaceNames() {
  desktop::EnsureApplication();
  TextList names;
  for (const ClassicFace& face : ClassicFaces()) names.push_back(face.name);
  for (const QString& family : QFontDatabase::families()) {
    const Text name = pq::FromQt(family);
    // A name that is too long, or that changes on its way through Text, would not lead back to its
    // family once stored.
    const bool canBeStored = name.Size() <= kMaxFaceNameSize && pq::ToQt(name) == family;
    // Installed classic faces are in the list already.
    if (canBeStored && !FindClassicFace(name)) names.push_back(name);
  }
  return names;
}

QFont ToQt(const LogFont& font) {
  QFont result = InstalledFont(font, FontMetrics(font).Em());
  result.setUnderline(font.underline != 0);
  result.setStrikeOut(font.strikeOut != 0);
  const QString face = pq::ToQt(font.faceName);
  if (result.family() != face) result.setFamilies({result.family(), face});
  return result;
}

LogFont FromQt(const QFont& font) {
  // Exactly two families are taken as the mark of ToQt, with the requested face last.
  const QString face = font.families().size() == 2 ? font.families().last() : font.family();
  LogFont result{.italic = font.italic(),
                 .underline = font.underline(),
                 .strikeOut = font.strikeOut(),
                 .faceName = pq::FromQt(face).Truncated(kMaxFaceNameSize)};
  // Qt reports a pixel size of -1 for a font that was sized in points.
  result.height = font.pixelSize() > 0 ? -font.pixelSize()
                                       : -RoundedToInt32(font.pointSizeF() * kPixelsPerPoint);
  result.SetBold(font.bold());
  return result;
}

}  // namespace pq::canvas
