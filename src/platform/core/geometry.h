// Points, rectangles and colours. Lengths are pixels at 96 dpi unless a name says otherwise.
#pragma once

#include <cstdint>

namespace pq {

inline constexpr int kScreenDpi = 96;

struct Point {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool Intersects(const Rect& other) const {
    return !IsEmpty() && !other.IsEmpty() && left < other.right && other.left < right &&
           top < other.bottom && other.top < bottom;
  }
  Rect Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// Held as styles store it: 0x00BBGGRR.
struct Color {
  uint32_t value = 0;

  static constexpr Color Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return {static_cast<uint32_t>(red | green << 8 | blue << 16)};
  }
  constexpr uint8_t Red() const { return value & 0xFF; }
  constexpr uint8_t Green() const { return value >> 8 & 0xFF; }
  constexpr uint8_t Blue() const { return value >> 16 & 0xFF; }

  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack = Color::Rgb(0, 0, 0);
inline constexpr Color kWhite = Color::Rgb(255, 255, 255);

}  // namespace pq
