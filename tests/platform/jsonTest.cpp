#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/failure.h"

namespace pq::json {
namespace {

TEST(Json, WritesBackWhatItRead) {
  // The second byte of 錦 is a backslash. Neighbouring objects share, shorten and reorder names.
  const Text text =
      R"({"z":"錦","錦":"\"錦\\\u000a","id":9007199254740993,"n":[0.1,-1e+30,true,null],)"
      R"("rows":[{"a":1,"b":2},{"a":3,"b":4},{"a":5},{},{"a":{"x":1},"c":{"y":2}},{"c":6,"a":7}]})"_t;
  EXPECT_EQ(Parse(text).Serialize(), text);
  EXPECT_EQ(ParseUtf8("\xEF\xBB\xBF" + text.ToUtf8()).Serialize(), text);
  EXPECT_EQ(Parse(R"("\u9500\u552e")"_t).AsString(), "销售"_t);
}

TEST(Json, CopiesKeepTheSharedNamesOfTheRows) {
  std::optional<Value> rows = Parse(R"([{"a":1,"b":2},{"a":3,"b":4}])"_t);
  const Value second = rows->AsList()[1];
  Value copy = *rows;
  rows.reset();
  EXPECT_EQ(second.AsObject().NameAt(1), "b"_t);
  copy = second;
  EXPECT_EQ(copy.Serialize(), R"({"a":3,"b":4})"_t);
}

TEST(Json, RefusesBrokenAndBottomlessTexts) {
  for (const Text& text : {""_t, "{"_t, "[1,]"_t, "{} x"_t, "1e999"_t, R"({"a":"b)"_t,
                           Text::Repeat('[', 100'000) + Text::Repeat(']', 100'000)}) {
    EXPECT_THROW(Parse(text), EJsonSyntax) << text.Left(20);
  }
  EXPECT_THROW(ParseUtf8("\"\xFF\""), EJsonSyntax);
  EXPECT_EQ(test::FailureOf([] { Parse("{\n\"品名\":x}"_t); }),
            "JSON 格式错误（第 2 行第 6 个字符）");
}

TEST(Json, RefusesIntegersThatDoNotFit) {
  EXPECT_EQ(Parse("-2147483648"_t).AsInteger(), INT32_MIN);
  EXPECT_THROW(Parse("2147483648"_t).AsInteger(), EConvertError);
  EXPECT_THROW(Parse("-1e300"_t).AsInteger(), EConvertError);
}

TEST(Json, ShowsDatesInChinaTime) {
  const std::pair<Text, Text> cases[] = {
      {"/Date(999)/"_t, "1970-01-01 08:00:00"_t},
      {"/Date(-1999)/"_t, "1970-01-01 07:59:59"_t},
      {"/Date(57600000)/"_t, "1970-01-02"_t},
      {"/Date(-62135596800000)/"_t, "0001-01-01 08:00:00"_t},
      {"/Date("_t, "/Date("_t},
      {"/date(1)/"_t, "/date(1)/"_t},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(ConvertJsonDate(text), shown);
  for (const Text& text : {"/Date(1"_t, "/Date()/"_t, "/Date(1+8)/"_t,
                           "/Date(9223372036854775807)/"_t, "/Date(-9223372036854775808)/"_t}) {
    EXPECT_THROW(ConvertJsonDate(text), EConvertError) << text;
  }
  EXPECT_EQ(Parse(R"({"\/Date(57600000)\/":["\/Date(0)\/"]})"_t).Serialize(),
            R"({"1970-01-02":["1970-01-01 08:00:00"]})"_t);
}

}  // namespace
}  // namespace pq::json
