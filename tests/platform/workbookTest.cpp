/*
 * Builds workbooks in memory, writes them as XLS and HTML and checks the result. ReadBack sends a
 * book through a file in the sandbox to the test reader, which returns each sheet's rows as text
 * and its formats, merges, sizes and breaks as facts looked up by name. Formats are added to the
 * book first, and cells then refer to them by the id returned. The limits on rows, columns, texts,
 * fonts and formats are tested at the last value allowed and one beyond.
 */
#include "platform/workbook/workbook.h"

#include <gmock/gmock.h>

#include "platform/files/files.h"
#include "platform/text/numbers.h"
#include "support/sandbox.h"
#include "support/xls.h"

namespace pq::workbook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Kind = NumberFormat::Kind;

std::vector<test::XlsSheet> ReadBack(const Workbook& book) {
  const Path file = test::Sandbox() / "book.xls";
  files::ReplaceAtomically(file, ToXls(book));
  return test::ReadXls(file);
}

// Dereferences both results unchecked, so it is only for dates that exist.
double Day(int year, int month, int day) { return *DayNumber(*MakeDate(year, month, day)); }

TEST(Workbook, ValuesFormatsAndSheetsAreReadBack) {
  Workbook book;
  // Colours are matched to a palette: this one is read back as ff0000.
  const PaletteColor red = NearestColor(Color::Rgb(240, 10, 20));
  const CellFormat ornate{.font = {"黑体"_t, 14, true, true, true, true, 134, red},
                          .number = {Kind::kThousands, 2},
                          .horzAlign = HorzAlign::kRight,
                          .vertAlign = VertAlign::kTop,
                          .wrap = true,
                          .left = {LineStyle::kThin},
                          .top = {LineStyle::kMedium, red},
                          .right = {LineStyle::kDotted, NearestColor(Color::Rgb(0, 0, 255))},
                          .bottom = {LineStyle::kMediumDashDotDot},
                          .diagonalUp = true,
                          .fill = NearestColor(Color::Rgb(255, 255, 0))};
  const FormatId date = book.AddFormat({.number = {Kind::kDate}});
  // Adding an equal format again gives the same id and uses up no further place.
  EXPECT_EQ(book.AddFormat(ornate), book.AddFormat(ornate));

  Sheet& first = book.AddSheet("销售"_t);
  // The cells of this row are set from right to left, and the first one twice: they must be read
  // back in column order, with the later value.
  first.SetCell(0, 2, Day(2024, 2, 29), date);
  first.SetCell(0, 1, 0.1 + 0.2, book.AddFormat(ornate));
  first.SetCell(0, 0, "旧"_t);
  first.SetCell(0, 0, "螺栓"_t);
  // Excel counts a 29 February 1900 that never was, so these two dates, a day apart in the
  // calendar, have the numbers 59 and 61 in the file.
  first.SetCell(2, 0, Day(1900, 2, 28), date);
  first.SetCell(2, 1, Day(1900, 3, 1), date);
  // Left, top, right and bottom, where the last two lie just outside: columns 1 and 2 of row 1,
  // which is B2:C2.
  first.Merge({1, 1, 3, 2});
  first.SetColumnWidth(0, 3200);
  // Sizes too large are cut to the limit and not refused: the width is read back as 65280, which
  // is 255 × 256, and the height below as 8180, which is 409 × 20.
  first.SetColumnWidth(1, 1 << 30);
  first.SetRowHeight(0, 300);
  first.SetRowHeight(1, 1 << 30);
  first.BreakPageBefore(2);
  first.Page = {0.1, 0.2, 0.3, 0.4, true};
  book.AddSheet("空"_t);
  book.AddSheet("三"_t).SetCell(0, 0, "螺栓"_t);

  auto sheets = ReadBack(book);
  ASSERT_EQ(sheets.size(), 3);
  EXPECT_EQ(sheets[0].name, "销售");
  EXPECT_THAT(sheets[0].rows,
              ElementsAre("螺栓|#0.30000000000000004|@2024-02-29", "", "@1900-02-28|@1900-03-01"));
  auto& facts = sheets[0].facts;
  EXPECT_EQ(facts["A1"], "宋体 10");
  EXPECT_EQ(facts["B1"],
            "黑体 14 #ff0000 bold italic underline struck right top wrap =#,##0.00 "
            "L1 T2#ff0000 R4#0000ff B12 D1 up fill#ffff00");
  EXPECT_EQ(facts["merges"], "B2:C2");
  EXPECT_EQ(facts["widths"], "3200 65280");
  EXPECT_EQ(facts["heights"], "300 8180");
  EXPECT_EQ(facts["breaks"], "2");
  EXPECT_EQ(facts["page"], "L0.1 R0.3 T0.2 B0.4 paper9 landscape");
  EXPECT_THAT(sheets[1].rows, ElementsAre());
  EXPECT_THAT(sheets[2].rows, ElementsAre("螺栓"));
}

TEST(Workbook, ListsThatOutgrowARecordContinueInTheNext) {
  constexpr int kRows = 30000;
  Workbook book;
  Sheet& sheet = book.AddSheet("表"_t);
  std::vector<std::string> expected;
  for (int row = 0; row < kRows; ++row) {
    // Of all lengths, so that records end at every place in a string.
    Text text = "货品"_t + IntText(row) + Text::Repeat('x', row % 23);
    while (row == 7 && text.Size() < 2 * kMaxTextLength - 20) text += "长"_t;
    expected.push_back(text.ToUtf8());
    // Row 7 holds nearly twice kMaxTextLength in bytes and is still taken, because the limit
    // counts characters.
    sheet.SetCell(row, 0, text);
    sheet.Merge({0, row, 2, row + 1});
    sheet.BreakPageBefore(row);
  }
  auto read = ReadBack(book).at(0);
  EXPECT_TRUE(read.rows == expected);
  EXPECT_EQ(std::ranges::count(read.facts["merges"], ':'), kRows);
  // A break is asked for before every row, but those after 1026 are dropped without an exception.
  EXPECT_THAT(read.facts["breaks"], testing::EndsWith(" 1026"));
}

TEST(Workbook, IsFilledToEachLimitAndRefusesMore) {
  Workbook book;
  Sheet& sheet = book.AddSheet("表"_t);
  sheet.SetCell(kMaxRows - 1, 0, Text::Repeat('x', kMaxTextLength));
  EXPECT_THROW(sheet.SetCell(kMaxRows, 0, 1.0), ETooLarge);
  EXPECT_THROW(sheet.SetCell(0, kMaxColumns, 1.0), ETooLarge);
  EXPECT_THROW(sheet.Merge({0, 0, kMaxColumns + 1, 1}), ETooLarge);
  EXPECT_THROW(sheet.SetCell(0, 0, Text::Repeat('x', kMaxTextLength + 1)), ETooLarge);

  // Starts at 1 because a new book already has a font.
  for (size_t i = 1; i < kMaxFonts; ++i) book.AddFormat({.font = {"F"_t + IntText(i)}});
  EXPECT_THROW(book.AddFormat({.font = {"黑体"_t}}), ETooLarge);
  FormatId last{};
  for (int i = 0; book.Formats().size() < kMaxFormats; ++i) {
    // The fonts are used up, so new formats must reuse them. Each round through the fonts has one
    // more decimal than the last, which keeps the combinations distinct.
    last = book.AddFormat({.font = book.Fonts()[i % kMaxFonts],
                           .number = {Kind::kFixed, i / static_cast<int>(kMaxFonts)}});
  }
  EXPECT_THROW(book.AddFormat({.wrap = true}), ETooLarge);
  book.AddSheet("宽"_t).SetCell(0, kMaxColumns - 1, 1.0, last);

  auto sheets = ReadBack(book);
  ASSERT_EQ(sheets.at(0).rows.size(), kMaxRows);
  EXPECT_EQ(sheets[0].rows.back().size(), kMaxTextLength);
  // IV is the 256th and last column; its format is the last one added.
  EXPECT_EQ(sheets.at(1).facts["IV1"], "F499 10 =0.000000");
}

TEST(Workbook, HtmlHasTheSameGridAndLetsNoTextBecomeMarkup) {
  Workbook book;
  Sheet& sheet = book.AddSheet("<b>"_t);
  // Sheet name, cell text and font name all carry markup, since each could find its way into the
  // page.
  sheet.SetCell(0, 0, "<script>&\"錦"_t, book.AddFormat({.font = {"\"</style><script>"_t}}));
  sheet.SetCell(1, 1, Blank());
  sheet.Merge({0, 0, 2, 2});
  sheet.SetCell(1, 2, 1234.5, book.AddFormat({.number = {Kind::kThousands, 2}}));
  sheet.SetCell(2, 1, Day(2024, 3, 5), book.AddFormat({.number = {Kind::kDate}}));

  const Bytes html = ToHtml(book);
  // The merged block covers the first two columns of two rows, so the second row writes only its
  // third cell, and the blank set at row 1, column 1 does not appear.
  EXPECT_THAT(html, HasSubstr(R"(
<tr><td colspan="2" rowspan="2" class="f1">&lt;script&gt;&amp;&quot;錦</td><td></td></tr>
<tr><td class="number f2">1,234.50</td></tr>
<tr><td></td><td class="number f3">2024-3-5</td><td></td></tr>
)"));
  EXPECT_THAT(html, Not(HasSubstr("<script")));
  EXPECT_THAT(html, Not(HasSubstr("<b>")));
}

}  // namespace
}  // namespace pq::workbook
