// Fonts as styles describe them.
#pragma once

#include <cstdint>

#include "platform/text/text.h"

class QFont;

namespace pq::canvas {

inline constexpr int32_t kNormalWeight = 400;
inline constexpr int32_t kBoldWeight = 700;
inline constexpr uint8_t kDefaultCharSet = 1;
inline constexpr uint8_t kGb2312CharSet = 134;
// The stored record has room for this many bytes of a face name, and a zero.
inline constexpr size_t kMaxFaceNameSize = 31;

// The fields of the stored 60-byte record, in its order; by default 宋体 at 9 points. Only the
// height, the weight, the three flags and the face decide how text looks; the rest is kept for the
// files' sake. Any values are safe to measure and draw with.
struct LogFont {
  int32_t height = -12;  // Pixels. Negative: of the em; positive: of a line; 0: the default.
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = kNormalWeight;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = kDefaultCharSet;
  uint8_t outPrecision = 4;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  Text faceName = "宋体"_t;

  bool IsBold() const { return weight >= 600; }
  void SetBold(bool bold) { weight = bold ? kBoldWeight : kNormalWeight; }
  int PointSize() const;
  void SetPointSize(int points);

  friend bool operator==(const LogFont&, const LogFont&) = default;
};

// 9 points are the height -12, and back. The size of a height is never negative.
int32_t HeightOfPointSize(int points);
int PointSizeOfHeight(int32_t height);

// A plain font of that face (cut to kMaxFaceNameSize) and size.
LogFont MakeFont(const Text& faceName, int points, uint8_t charSet = kDefaultCharSet);

// What a font list offers: the classic Chinese faces, which can always be drawn, then the installed
// ones by name.
TextList FaceNames();

// The installed font that draws `font`, sized in pixels at 100 % zoom.
QFont ToQt(const LogFont& font);
// The reverse; a font that ToQt made keeps the face that it stands in for, until its family is set.
LogFont FromQt(const QFont& font);

}  // namespace pq::canvas
