/*
 * Feeds strokes to a Layer one at a time and compares the list it gives back, which pins both the
 * strokes that merge and the order in which the merged lines come out. The comparison and the
 * printer are for gmock, which finds them by argument-dependent lookup, so they stand outside the
 * unnamed namespace.
 */
#include "platform/canvas/layers.h"

#include <gmock/gmock.h>

namespace pq::canvas {

bool operator==(const Stroke& a, const Stroke& b) {
  return a.from == b.from && a.to == b.to && a.width == b.width && a.style == b.style;
}

void PrintTo(const Stroke& stroke, std::ostream* out) {
  *out << "(" << stroke.from.x << "," << stroke.from.y << ")-(" << stroke.to.x << "," << stroke.to.y
       << ") w" << stroke.width << " s" << static_cast<int>(stroke.style);
}

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

Stroke Line(Point from, Point to, int width = 1, PenStyle style = PenStyle::kSolid) {
  return {from, to, width, style};
}

// The borders of a table drawn cell by cell, as cells draw them: left, top, right, bottom.
TEST(Layer, TheBordersOfATableBecomeOneLinePerRowAndColumn) {
  constexpr int kRows = 40;
  constexpr int kColumns = 3;
  constexpr int kWidth = 50;
  constexpr int kHeight = 20;
  Layer layer(kBlack);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int left = column * kWidth;
      const int top = row * kHeight;
      const int right = left + kWidth;
      const int bottom = top + kHeight;
      // Neighbouring cells repeat their shared border: the first cell draws x=50 as its right side
      // and the next draws it again as its left. The 480 strokes, 4 for each of 120 cells, must
      // come down to 4 upright and 41 level lines.
      layer.AddStroke(Line({left, top}, {left, bottom}));
      layer.AddStroke(Line({left, top}, {right, top}));
      layer.AddStroke(Line({right, top}, {right, bottom}));
      layer.AddStroke(Line({left, bottom}, {right, bottom}));
    }
  }
  // In the order in which each first appeared.
  std::vector<Stroke> expected = {Line({0, 0}, {0, kRows * kHeight}),
                                  Line({0, 0}, {kColumns * kWidth, 0})};
  for (int column = 1; column <= kColumns; ++column) {
    expected.push_back(Line({column * kWidth, 0}, {column * kWidth, kRows * kHeight}));
    // The first cell draws its bottom at y=20 right after its right side at x=50, before the cells
    // beside it add x=100 and x=150, so this row stands between the columns.
    if (column == 1) expected.push_back(Line({0, kHeight}, {kColumns * kWidth, kHeight}));
  }
  for (int row = 2; row <= kRows; ++row) {
    expected.push_back(Line({0, row * kHeight}, {kColumns * kWidth, row * kHeight}));
  }
  EXPECT_THAT(layer.Strokes(), ElementsAreArray(expected));
}

TEST(Layer, LinesJoinOnlyTheLastLineOfTheirTrackThatTheyTouch) {
  Layer layer(kBlack);
  for (const Stroke& stroke : {
           Line({0, 5}, {10, 5}),
           Line({20, 5}, {30, 5}),  // a gap: a line of its own
           Line({10, 5}, {20, 5}),  // touches both, but joins the last only
           Line({0, 5}, {40, 5}, 2),
           Line({0, 5}, {40, 5}, 1, PenStyle::kDash),
           Line({5, 0}, {5, 9}),  // the same number, but a column
           Line({0, 0}, {9, 9}),  // slanted lines never join
           Line({0, 0}, {9, 9}),
           Line({5, 9}, {5, 12}),
       }) {
    layer.AddStroke(stroke);
  }
  // On y=5 the last line is 20 to 30 when 10 to 20 arrives, so that one grows to 10 to 30 and 0 to
  // 10 stays apart. On x=5 the line still grows after two slanted strokes came between.
  EXPECT_THAT(layer.Strokes(),
              ElementsAre(Line({0, 5}, {10, 5}), Line({10, 5}, {30, 5}), Line({0, 5}, {40, 5}, 2),
                          Line({0, 5}, {40, 5}, 1, PenStyle::kDash), Line({5, 0}, {5, 12}),
                          Line({0, 0}, {9, 9}), Line({0, 0}, {9, 9})));
}

}  // namespace
}  // namespace pq::canvas
