/*
 * Checks conversion, searching and splitting of GBK text, and the list, number and date formats
 * built on it. Sizes and positions in a Text count GBK bytes, and the second byte of a character
 * may equal an ASCII letter or sign, which many cases here turn on. Number formatting is compared
 * with fixed examples, with the C library and, through RunBothWays, with itself when the shortcuts
 * are off. The random generators have fixed seeds, so a failing value turns up again on the next
 * run.
 */
#include "platform/text/text.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <iomanip>
#include <random>

#include "platform/text/commaText.h"
#include "platform/text/dateTime.h"
#include "platform/text/format.h"
#include "platform/text/numbers.h"
#include "support/shortcuts.h"

namespace pq {
namespace {

using testing::ElementsAre;

TEST(Text, EveryTwoByteCodeSurvivesARoundTrip) {
  int count = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const Text text = Text::FromGbk(std::string{char(lead), char(trail)});
      // The comparison is with text.Gbk() and not with the two bytes given, so a code that FromGbk
      // itself changes only has to stay stable from there on.
      ASSERT_EQ(Text::FromUtf8(text.ToUtf8()).Gbk(), text.Gbk());
      ASSERT_EQ(Text::FromUtf16(text.ToUtf16()).Gbk(), text.Gbk());
      ++count;
    }
  }
  // 126 lead bytes times 190 trail bytes, which are 0x40 to 0xFE without 0x7F.
  EXPECT_EQ(count, 23940);
}

// ASCII is copied a word at a time: a character at any place in or after a word must be seen, in a
// short text and in a long one.
TEST(Text, ACharacterAnywhereAmongAsciiIsConverted) {
  for (size_t length = 0; length <= 40; ++length) {
    // The last place equals the length, which puts the character after all the letters.
    for (size_t place = 0; place <= length; ++place) {
      const std::string ascii(length, 'a');
      const std::string gbk = ascii.substr(0, place) + "\xD6\xD0" + ascii.substr(place);
      const std::string utf8 = ascii.substr(0, place) + "\xE4\xB8\xAD" + ascii.substr(place);
      const std::u16string utf16 = Text::FromGbk(ascii).ToUtf16().insert(place, u"中");
      ASSERT_EQ(Text::FromGbk(gbk).ToUtf8(), utf8);
      ASSERT_EQ(Text::FromGbk(gbk).ToUtf16(), utf16);
      ASSERT_EQ(Text::FromUtf8(utf8).Gbk(), gbk);
      ASSERT_EQ(Text::FromUtf16(utf16).Gbk(), gbk);
    }
  }
}

TEST(Text, WhatHasNoCodeBecomesAMark) {
  // The emoji gives one mark, although it takes four bytes in UTF-8 and two units in UTF-16.
  EXPECT_EQ("中😀文"_t.Gbk(), "\xD6\xD0?\xCE\xC4");
  // The overlong pair C0 AF gives a mark for each byte, and the lead byte E4 with nothing after it
  // gives the third.
  EXPECT_EQ(Text::FromUtf8("a\xC0\xAF\xE4").Gbk(), "a???");
  EXPECT_EQ(Text::FromUtf16(std::u16string{0xD800, u'x'}).Gbk(), "?x");
  // A no-break space becomes a plain space and not a mark.
  EXPECT_EQ(Text::FromUtf16(u"中😀\u00A0文\xFFFD").Gbk(), "\xD6\xD0? \xCE\xC4?");
  // Left counts bytes, so this keeps half a character, which UTF-8 can only show as U+FFFD.
  EXPECT_EQ("中"_t.Left(1).ToUtf8(), "\uFFFD");
}

TEST(Text, SecondBytesAreNeverTakenForAscii) {
  const Text text = "錦億丄|乤"_t;  // The second bytes look like \, |, A and a.
  EXPECT_FALSE(text.Contains('\\'));
  // Three characters of two bytes precede the bar. A search by bytes would stop at 3, inside 億.
  EXPECT_EQ(text.Find("|"_t), 6u);
  EXPECT_THAT(text.Split('|'), ElementsAre("錦億丄"_t, "乤"_t));
  EXPECT_EQ(text.Replaced("|"_t, "_"_t), "錦億丄_乤"_t);
  EXPECT_EQ(text.Upper(), text);
  EXPECT_EQ(text.Lower(), text);
  EXPECT_FALSE(text.EndsWith("a"_t));
  EXPECT_FALSE(SameText("丄"_t, "乤"_t));
  EXPECT_TRUE(SameText("丄a"_t, "丄A"_t));
  // Five bytes would end inside 丄, so the cut falls back to four.
  EXPECT_EQ(text.Truncated(5), "錦億"_t);
}

TEST(Text, LinesAndCommaLists) {
  // CR LF is one break, but LF CR is two, hence the empty line after b. The final break adds no
  // line.
  EXPECT_THAT("a\r\nb\n\rc\n"_t.Lines(), ElementsAre("a"_t, "b"_t, ""_t, "c"_t));
  const TextList items{"红"_t, "深 蓝"_t, "5\"管,长"_t, ""_t};
  // An item with a space, comma or quote is put in quotes, and its own quotes are doubled. The
  // empty last item leaves only the comma before it, and parsing must bring it back.
  EXPECT_EQ(ToCommaText(items), "红,\"深 蓝\",\"5\"\"管,长\","_t);
  EXPECT_EQ(ParseCommaText(ToCommaText(items)), items);
  EXPECT_THAT(ParseCommaText(" 红, 蓝 绿"_t), ElementsAre("红"_t, "蓝"_t, "绿"_t));
}

TEST(Numbers, RoundHalfAwayOnTheDecimalDigits) {
  // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
  // 2.67; rounding its 15 decimal digits gives 2.68. A negative number that rounds to zero loses
  // its sign. FloatText turns to an exponent at 1E15, as the units would then need 16 digits.
  const std::pair<Text, const char*> cases[] = {
      {FixedText(2.675, 2), "2.68"},
      {FixedText(-1.005, 2), "-1.01"},
      {FixedText(999.995, 2), "1000.00"},
      {FixedText(0.005, 2), "0.01"},
      {FixedText(-0.0004, 2), "0.00"},
      {FixedText(0.5, 0), "1"},
      {ThousandsText(-1234567.895, 2), "-1,234,567.90"},
      {TrimmedFixedText(0.00000123456, 8), "0.00000123"},
      {FloatText(0.1 + 0.2), "0.3"},
      {FloatText(0.00001), "0.00001"},
      {FloatText(-1.5e-6), "-1.5E-6"},
      {FloatText(123456789012345), "123456789012345"},
      {FloatText(-999999999999999), "-999999999999999"},
      {FloatText(-0.0), "0"},
      {FloatText(-1e14), "-100000000000000"},
      {FloatText(1e15), "1E15"},
      {ScientificText(1e13), "1.00000000000000E+013"},
      {Format("%s %.3d %x %1.2X %f 100%%"_t, "%d"_t, 7, 0xAB73, 10, 2.5),
       "%d 007 ab73 0A 2.50 100%"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text.ToUtf8(), expected);
}

TEST(Numbers, OnlyWholeTextsParse) {
  EXPECT_EQ(ParseFloat(" +1.5E3 "_t), 1500);
  EXPECT_EQ(ParseFloat("-.5"_t), -0.5);
  // The C library's strtod would take inf and nan, and would read 1e999 as infinity; here all
  // three are refused.
  for (const Text& text : {""_t, "1,5"_t, "+-1"_t, "inf"_t, "nan"_t, "1e999"_t, "1x"_t}) {
    EXPECT_FALSE(ParseFloat(text)) << text;
  }
  // One more than the largest 32-bit integer.
  EXPECT_FALSE(ParseInt("2147483648"_t));
}

// What the 15 digits of its text read back as, from values of every size and of cents.
// The C library's rounding to 15 digits is the reference for ours.
TEST(Numbers, FifteenDigitFormsAreThoseOfTheCLibrary) {
  std::mt19937_64 random(7);
  std::vector<double> values = {100.49999999999999,
                                0.1 + 0.2,
                                1e15 + 0.3,
                                -2.675,
                                5e-324,
                                1e-310,
                                1e308,
                                999.9999999999999,
                                9.999999999999999e22,
                                2.2250738585072014e-308};
  for (int i = 0; i < 20000; ++i) {
    // Random bits give doubles of every magnitude, and also infinities and NaNs, which the loop
    // below skips.
    values.push_back(std::bit_cast<double>(random()));
    values.push_back(static_cast<double>(random() % 100000000) / 100);
    values.push_back(static_cast<double>(random() % 1000) * 0.9 / 7);
  }
  for (const double value : values) {
    if (!std::isfinite(value) || value == 0) continue;
    char reference[40];
    std::snprintf(reference, sizeof reference, "%.14E", value);
    const std::string_view text(reference);
    const size_t mark = text.find('E');
    const int exponent = std::stoi(std::string(text.substr(mark + 1)));
    // The C library writes at least two exponent digits and ScientificText three, so the reference
    // keeps its sign and has its digits padded: E+05 becomes E+005.
    const std::string expected =
        std::string(text.substr(0, mark + 2)) + Format("%.3d"_t, std::abs(exponent)).Gbk();
    EXPECT_EQ(ScientificText(value).Gbk(), expected) << std::setprecision(17) << value;
    // Comparing bits lets not even the last place of the value differ.
    EXPECT_EQ(std::bit_cast<uint64_t>(FifteenDigitValue(value)),
              std::bit_cast<uint64_t>(std::strtod(reference, nullptr)))
        << std::setprecision(17) << value;
  }
  EXPECT_EQ(FifteenDigitValue(100.49999999999999), 100.5);
}

// Numbers of few decimals and whole numbers take their digits from their units, and others whose
// shortest text is short enough are their own 15-digit value: rounding each to 15 digits and
// reading it back must give the same.
TEST(Numbers, WriteTheSameWithTheShortcutsOff) {
  std::mt19937_64 random(13);
  std::vector<double> values = {
      -0.0,   0.5,    -2.675,    1e15 - 1,           1e15,     999999999999999.5,
      5e-324, 1e308,  0.1 + 0.2, 100.49999999999999, 0.000001, -0.00003,
      0.0001, 1200.5, -1.05,     123456789.012345,   0.1 * 3,  99999999999999.9};
  for (int i = 0; i < 5000; ++i) {
    // Infinities and NaNs are not skipped in this test: both ways must write them alike too.
    values.push_back(std::bit_cast<double>(random()));
    // A whole number below 10^12 or so, divided by up to 10^7, has at most seven decimals, which
    // is the kind of number the shortcut serves.
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 2'000'000'000'000) -
                                         1'000'000'000'000) /
                     std::pow(10, random() % 8));
    values.push_back(static_cast<double>(random() % 1000) * 0.9 / 7);
  }
  for (const double value : values) {
    // All the forms are joined into one text, so a single comparison covers them; the last shows
    // the bits of the 15-digit value as a whole number.
    const auto [quick, general] = test::RunBothWays([&] {
      return FloatText(value) + ' ' + FixedText(value, 2) + ' ' + ThousandsText(value, 7) + ' ' +
             TrimmedFixedText(value, 4) + ' ' + ScientificText(value) + ' ' +
             IntText(std::bit_cast<int64_t>(FifteenDigitValue(value)));
    });
    ASSERT_EQ(quick, general) << std::setprecision(17) << value;
  }
}

// Decimals of every length, with and without sign, fraction and grouping: where the shortcut gives
// a text, it must be the one that reading the number and formatting it gives.
TEST(Numbers, DecimalsFormatAsTheNumbersTheyReadAs) {
  std::mt19937_64 random(11);
  const auto digits = [&](size_t count) {
    std::string text;
    while (text.size() < count) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  int shortened = 0;
  for (int i = 0; i < 40000; ++i) {
    std::string whole = digits(1 + random() % 17);
    // Strips leading zeros but keeps the last digit: 0042 becomes 42 and 000 becomes 0. For zeros
    // alone the search gives npos, which the minimum turns into size - 1.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    const size_t fractionDigits = random() % 9;
    const std::string text = (random() % 3 == 0 ? "-" : "") + whole +
                             (fractionDigits > 0 ? "." + digits(fractionDigits) : "");
    const int decimals = static_cast<int>(random() % 9);
    const bool thousands = random() % 2 == 0;
    const std::optional<Text> quick = FixedTextOfDecimal(text, decimals, thousands);
    // The shortcut may decline any text; only a text it does give is compared.
    if (!quick) continue;
    ++shortened;
    const double number = ParseFloat(Text::FromGbk(text)).value();
    const Text expected = thousands ? ThousandsText(number, decimals) : FixedText(number, decimals);
    ASSERT_EQ(*quick, expected) << text << " " << decimals;
  }
  // Without this floor, a shortcut that declined everything would pass the loop with nothing
  // compared.
  EXPECT_GT(shortened, 10000);

  EXPECT_EQ(FixedTextOfDecimal("-1234.5", 2, true), "-1,234.50"_t);
  EXPECT_EQ(FixedTextOfDecimal("0.0012", 4, false), "0.0012"_t);
  EXPECT_EQ(FixedTextOfDecimal("123456789012345", 0, false), "123456789012345"_t);
  // Each of these needs the number: rounding, 16 digits, zero, a code, or another form of it.
  for (const std::string_view text : {"1.235", "1234567890123456", "0", "-0.00", "007", "", "-",
                                      "1.", ".5", "1e5", " 5", "+5", "1,234.5", "5-"}) {
    EXPECT_FALSE(FixedTextOfDecimal(text, 2, false)) << text;
  }
}

TEST(DateTime, ParsesAndFormats) {
  const DateTime moment = ParseDateTime("2024-2-29 13:05:09.25"_t).value();
  // The quarter second is kept in the value but not written here; zzz below shows it as 250. At
  // midnight the time is left out altogether.
  EXPECT_EQ(DateTimeText(moment), "2024-02-29 13:05:09"_t);
  EXPECT_EQ(FormatDateTime("yyyy年m月d日 zzz"_t, moment), "2024年2月29日 250"_t);
  EXPECT_EQ(DateTimeText(ParseDateTime("1900-01-01 00:00"_t).value()), "1900-01-01"_t);
  for (const Text& text : {"2023-02-29"_t, "2024-01"_t, "24:00"_t, "2024-01-01 x"_t}) {
    EXPECT_FALSE(ParseDateTime(text)) << text;
  }
}

}  // namespace
}  // namespace pq
