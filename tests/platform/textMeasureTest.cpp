/*
 * Checks the measuring and breaking of text, both for faces on a fixed grid, which need no Qt, and
 * for faces with metrics of their own. The first test expects that no Qt application exists, so
 * nothing may create one earlier in the process. BreakLines and MeasureText must agree with each
 * other, and with themselves when the shortcuts are off.
 */
#include "platform/canvas/textMeasure.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QFont>
#include <climits>

#include "platform/text/format.h"
#include "support/shortcuts.h"

namespace pq::canvas {
namespace {

TEST(TextMeasure, ClassicFacesLieOnTheGridWithoutQt) {
  for (const Text& face : {"宋体"_t, "黑体"_t, "楷体_GB2312"_t, "隶书"_t, "simsun"_t, ""_t}) {
    LogFont font = MakeFont(face, 9);
    font.SetBold(true);
    // At 9 points a Chinese character is 12 wide and a letter 6, so 2 × 12 + 2 × 6 = 36. Bold adds
    // nothing.
    EXPECT_EQ(MeasureText("螺栓iW"_t, font), (Size{36, 12})) << face;
  }
  // Three digits take 3 × 6.5 = 19.5, rounded up once for the whole text; rounding each digit
  // would give 21.
  EXPECT_EQ(MeasureText("123"_t, MakeFont("宋体"_t, 10)), (Size{20, 13}));
  // Without wrapping the line break takes no room: 12 + 6 + 6, plus a spacing of 2 for each of
  // three characters, is 30 on one line.
  EXPECT_EQ(MeasureText("螺a\r\nb"_t, {}, {.spacing = 2}), (Size{30, 12}));
  EXPECT_EQ(MeasureText({}, {}), (Size{0, 12}));
  EXPECT_EQ(MeasureText("一二三\r\n四"_t, {}, {Wrap::kWords}, 30), (Size{24, 36}));
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

// With letters 6 wide, a width of 24 holds four, so bcdefghi is split after bcde. M12x40 is not
// split where it fits a line of its own: 24 + 36 exceeds 48, so it moves down whole. Spaces at a
// wrap vanish, those that begin a paragraph stay, and a final line break adds no empty line. Even
// at width 0 each line takes one character.
TEST(TextMeasure, BreaksLines) {
  const struct {
    Text text;
    int width;
    Text lines;
  } cases[] = {
      {"一二三四五"_t, 24, "一二|三四|五"_t},
      {"ab cd  ef"_t, 30, "ab cd|ef"_t},
      {"a bcdefghi"_t, 24, "a|bcde|fghi"_t},
      {"螺栓M12x40"_t, 48, "螺栓|M12x40"_t},
      {"M12螺栓"_t, 24, "M12|螺栓"_t},
      {"  a "_t, 60, "  a "_t},
      {"a\r\n\r\nb\nc\rd\r\n"_t, 60, "a||b|c|d"_t},
      {"abcd   \r\ne"_t, 24, "abcd|e"_t},
      {"錦a"_t, 0, "錦|a"_t},
      {"a\r\n  b"_t, 60, "a|  b"_t},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Join(BreakLines(c.text, {}, {Wrap::kWords}, c.width), "|"_t), c.lines);
  }
  // With the spacing each character takes 16, so only two fit into 36; without it all three would.
  EXPECT_EQ(BreakLines("一二三"_t, {}, {Wrap::kWords, 4}, 36).size(), 2u);
}

// On the grid a line is taken whole without walking through its characters; walking through them
// must break and measure every text alike.
TEST(TextMeasure, BreaksAndMeasuresTheSameWithTheShortcutsOff) {
  const Text texts[] = {""_t,           "a"_t,       "一二三四五"_t,  "ab cd  ef"_t,
                        "螺栓M12x40"_t, "  a "_t,    "a\r\nb"_t,      "錦\tb"_t,
                        "x\x01y"_t,     "abcd   "_t, "一 二 三 四"_t, "M12螺栓"_t};
  for (const Text& face : {"宋体"_t, "隶书"_t, "Liberation Sans"_t}) {
    for (const TextFlow flow : {TextFlow{}, TextFlow{Wrap::kWords}, TextFlow{Wrap::kWords, 2}}) {
      const LogFont font = MakeFont(face, 9);
      for (const Text& text : texts) {
        for (int width = 0; width <= 72; width += 6) {
          const auto [quick, general] = test::RunBothWays([&] {
            const Size size = MeasureText(text, font, flow, width);
            return Join(BreakLines(text, font, flow, width), "|"_t) +
                   Format(" %d×%d"_t, size.width, size.height);
          });
          EXPECT_EQ(quick, general) << face << " " << text << " " << width;
        }
      }
    }
  }
}

TEST(TextMeasure, OtherFacesHaveTheirOwnMetrics) {
  const LogFont sans{.height = -100, .faceName = "Liberation Sans"_t};
  EXPECT_EQ(MeasureText("iW"_t, sans), (Size{117, 112}));
  EXPECT_EQ(MeasureText("汉"_t, sans).width, 100);
  // A positive height is that of the whole line, while the negative one above is that of the
  // characters alone.
  EXPECT_NEAR(LineHeight({.height = 112, .faceName = sans.faceName}), 112, 1);
  // A face that is not installed is measured on the grid.
  EXPECT_EQ(MeasureText("汉i"_t, MakeFont("没有的字体"_t, 9)), (Size{18, 12}));

  const Text text = "Total amount 合计"_t;
  const LogFont small = MakeFont(sans.faceName, 10);
  // A text given exactly its measured width must not wrap.
  EXPECT_EQ(BreakLines(text, small, {Wrap::kWords}, MeasureText(text, small).width).size(), 1u);
}

TEST(TextMeasure, AbsurdNumbersStayInBounds) {
  const Text text = Text::Repeat('x', 60000);
  // Extents stop at kMaxTextExtent instead of overflowing, and the negative spacing below stops at
  // a width of 0.
  EXPECT_EQ(MeasureText(text, {.height = INT_MIN}, {.spacing = INT_MAX}).width, kMaxTextExtent);
  EXPECT_EQ(MeasureText(text, {.height = INT_MAX}, {Wrap::kWords}, INT_MIN).height, kMaxTextExtent);
  EXPECT_EQ(MeasureText(text, {.height = 0}, {.spacing = INT_MIN}), (Size{0, 12}));
}

TEST(Font, KeepsItsFaceAndSizeThroughQt) {
  for (int points = 1; points <= 72; ++points) {
    EXPECT_EQ(MakeFont("宋体"_t, points).PointSize(), points);
  }
  LogFont font = MakeFont("楷体"_t, 14);
  font.SetBold(true);
  font.underline = 1;
  QFont qt = ToQt(font);
  EXPECT_EQ(FromQt(qt), font);
  qt.setFamily("DejaVu Sans");
  EXPECT_EQ(FromQt(qt).faceName, "DejaVu Sans"_t);

  EXPECT_EQ(FaceNames().front(), "宋体"_t);
  EXPECT_THAT(FaceNames(), testing::Contains("DejaVu Sans"_t));
}

}  // namespace
}  // namespace pq::canvas
