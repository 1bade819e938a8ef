#include "base/chineseNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "platform/text/numbers.h"
#include "support/shortcuts.h"

namespace pq::pqUtils {
namespace {

using Cases = std::initializer_list<std::pair<double, const char*>>;

// As a cashier reads the words.
int64_t CentsIn(const Text& words) {
  const std::map<char16_t, int64_t> places = {{u'拾', 10}, {u'佰', 100}, {u'仟', 1000}};
  const std::map<char16_t, int64_t> groups = {
      {u'亿', 10'000'000'000}, {u'万', 1'000'000}, {u'元', 100}, {u'角', 10}, {u'分', 1}};
  int64_t cents = 0, group = 0, digit = 0;
  for (const char16_t word : words.ToUtf16()) {
    if (places.contains(word)) {
      group += std::exchange(digit, 0) * places.at(word);
    } else if (groups.contains(word)) {
      cents += (std::exchange(group, 0) + std::exchange(digit, 0)) * groups.at(word);
    } else if (word != u'整') {
      digit = std::u16string_view(u"零壹贰叁肆伍陆柒捌玖").find(word);
    }
  }
  return cents;
}

Text Columns(const Text& amount, int count, Digits digits) {
  Text columns;
  while (count-- > 0) columns += MoneyDigit(amount, count, digits);
  return columns;
}

TEST(MoneyToChinese, WritesAmountsAsBillsDo) {
  for (const auto& [amount, words] : Cases{
           {0, "零元"},
           {-0.001, "零元"},
           {0.05, "伍分"},
           {100, "壹佰元整"},
           {-12.5, "负壹拾贰元伍角整"},
           {12.05, "壹拾贰元零伍分"},
           {0.3 - 0.1, "贰角整"},
           {0.125, "壹角叁分"},
           {1.005, "壹元零壹分"},
           {2.665, "贰元陆角柒分"},
           {-2.675, "负贰元陆角捌分"},
           {1000005.2, "壹佰万零伍元贰角整"},
           {100000500, "壹亿零伍佰元整"},
           {1E10, "壹佰亿元整"},
           {999999999999.999, "1000000000000.00"},
           {-1E13, "-10000000000000.00"},
       }) {
    EXPECT_EQ(MoneyToChinese(amount).ToUtf8(), words);
  }
}

TEST(MoneyToChinese, ReadsBackForEveryPatternOfZeros) {
  constexpr int kDigits = 14;
  for (int pattern = 1; pattern < 1 << kDigits; ++pattern) {
    int64_t cents = 0;
    for (int i = 0; i < kDigits; ++i) cents = cents * 10 + (pattern >> i & 1) * (i % 9 + 1);
    const Text words = MoneyToChinese(cents / 100.0);
    ASSERT_EQ(CentsIn(words), cents) << words;
    ASSERT_EQ(words.EndsWith("整"_t), cents % 10 == 0) << words;
    for (const Text& wrong : {"零零"_t, "零亿"_t, "零万"_t, "零元"_t, "零整"_t, "亿万"_t}) {
      ASSERT_FALSE(words.Contains(wrong)) << words;
    }
  }
}

// The words and the digit columns of an amount name the cents that its figures show.
void ExpectSameCents(const std::string& amountText) {
  const double amount = ToFloat(Text::FromUtf8(amountText));
  const Text figures = FixedText(amount, 2);
  const Text words = MoneyToChinese(amount);
  const bool negative = figures.StartsWith('-');
  Text magnitude = negative ? figures.Mid(1) : figures;
  if (magnitude.Before('.').Size() > 12) {
    ASSERT_EQ(words, figures) << amountText;
    return;
  }
  const Text cents = IntText(ToInt64(magnitude.Before('.') + magnitude.After('.')));
  ASSERT_EQ(words.StartsWith("负"_t), negative) << amountText;
  ASSERT_EQ(IntText(CentsIn(negative ? words.Mid(2) : words)), cents) << amountText << " " << words;
  const Text sign = negative ? "-"_t : Text();
  ASSERT_EQ(Columns(Text::FromUtf8(amountText), cents.Size() + sign.Size() + 1, Digits::kArabic),
            "￥"_t + sign + cents)
      << amountText;
}

TEST(MoneyToChinese, NamesTheCentsOfTheFiguresForEveryHalfCentUpToAThousand) {
  for (int halfCents = 1; halfCents <= 200'000; halfCents += 2) {
    const std::string amount = FixedText(halfCents / 200.0, 3).ToUtf8();
    ExpectSameCents(amount);
    ExpectSameCents("-" + amount);
  }
}

TEST(MoneyToChinese, NamesTheCentsOfTheFiguresUpToATrillion) {
  std::mt19937_64 random(18);
  std::uniform_int_distribution<int64_t> thousandths(0, 999'999'999'999'999);
  for (int sample = 0; sample < 100'000; ++sample) {
    int64_t value = thousandths(random);
    if (sample % 2 == 0) value = value / 10 * 10 + 5;  // A half cent.
    const std::string amount =
        std::to_string(value / 1000) + "." + std::to_string(1000 + value % 1000).substr(1);
    ExpectSameCents(sample % 3 == 0 ? "-" + amount : amount);
  }
}

TEST(NumberToChinese, WritesCapitalNumerals) {
  for (const auto& [number, words] : Cases{
           {0, "零"},
           {10, "壹拾"},
           {1005, "壹仟零伍"},
           {100000, "壹十万"},
           {150000, "壹拾伍万"},
           {1234567890123, "壹万亿贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁"},
           {-12.5, "负壹拾贰点伍"},
           {2.0 / 3, "零点陆陆陆陆陆陆陆陆陆陆"},
           {1.5E-6, "零点零零零零零壹伍"},
           {1E13, "10000000000000"},
       }) {
    EXPECT_EQ(NumberToChinese(number).ToUtf8(), words);
  }
}

TEST(MoneyDigit, IsRightForEveryCent) {
  for (int cents = 0; cents < 100000; ++cents) {
    const Text amount = FixedText(cents / 100.0, 2);
    ASSERT_EQ(Columns(amount, 6, Digits::kArabic), "￥"_t + IntText(cents)) << amount;
  }
}

TEST(MoneyDigit, FillsTheColumnsBeyondTheAmount) {
  EXPECT_EQ(Columns("-1,234.565"_t, 9, Digits::kArabic), "￥-123457"_t);
  EXPECT_EQ(Columns("0.125"_t, 3, Digits::kChinese), "※壹叁"_t);
  EXPECT_EQ(Columns("100000000005.00"_t, 15, Digits::kArabic), "￥10000000000500"_t);
  EXPECT_EQ(Columns("-1.05"_t, 6, Digits::kChinese), "※※负壹零伍"_t);
  SetSpecialSymbol("⊕"_t);
  EXPECT_EQ(Columns("1"_t, 4, Digits::kChinese), "⊕壹零零"_t);
}

TEST(FloatToText, HidesTheNoiseOfASum) {
  for (const auto& [total, text] : Cases{{0, "0.0"},
                                         {3, "3"},
                                         {0.1 + 0.2, "0.3"},
                                         {1234567.891, "1234567.891"},
                                         {2.0 / 3, "0.66666667"},
                                         {1E-7, "0.0000001"}}) {
    EXPECT_EQ(FloatToText(total).ToUtf8(), text);
  }
}

// Sums of cents and thirds, small and large, each way: a sum's noise is hidden alike.
TEST(FloatToText, WritesTheSameWithTheShortcutsOff) {
  std::vector<double> values = {-0.5,
                                -0.000123,
                                1E-5,
                                0.1 + 0.2,
                                2.0 / 3,
                                -2.0 / 3,
                                1E14 / 3,
                                1E15 / 3,
                                1E16,
                                1.5E17,
                                -12.5,
                                99999999999999.99,
                                1E-7,
                                123456789012.345,
                                12345678.1234567,
                                -12345678.1234567,
                                -0.05,
                                0.01,
                                9999999999999.99,
                                -9999999999999.9,
                                1E13 - 1,
                                1E13};
  std::mt19937_64 random(11);
  for (int i = 0; i < 3000; ++i) {
    const double scale = std::pow(10.0, static_cast<int>(random() % 20) - 8);
    const double cents = static_cast<double>(random() % 100'000'000) / 100;
    const double sign = random() % 2 == 0 ? 1 : -1;
    values.push_back(sign * (i % 3 == 0 ? cents : i % 3 == 1 ? cents / 3 : cents * scale));
  }
  // Running totals of amounts, with the noise of each addition.
  double runningTotal = 0;
  for (int row = 1; row <= 3000; ++row) {
    runningTotal += static_cast<double>(row % 97 * (1247 + row % 53)) / 100;
    values.push_back(runningTotal);
  }
  for (const double value : values) {
    const auto [quick, general] = test::RunBothWays([&] { return FloatToText(value); });
    ASSERT_EQ(quick, general) << value;
  }
}

}  // namespace
}  // namespace pq::pqUtils
