/*
 * Runs JSON values and column captions through the readers' helpers and compares the texts that
 * come out. A value is parsed from its own JSON text and shown by a formatter made from the
 * column's settings. The captions go into one growing table, because the name a caption gets
 * depends on the fields added before it.
 */
#include <gtest/gtest.h>

#include "data/readers/formatters.h"
#include "data/readers/tableBuilder.h"
#include "support/failure.h"

namespace pq::pqDataReader {
namespace {

std::string Shown(const std::string& detailField, const std::string& value) {
  const json::Value field = json::ParseUtf8("{" + detailField + "}");
  return FormatJSONValue(json::ParseUtf8(value), MakeFormatter(field.AsObject()).get()).ToUtf8();
}

TEST(Formatters, ShowValues) {
  using Cases = std::vector<std::pair<std::string, std::string>>;
  // Ties round away from zero by the decimal digits as written: 2.675 and 1.005 are slightly
  // smaller as doubles, yet give 2.68 and 1.01. A number that rounds to zero loses its sign.
  // Without decimalDigits, decimalScale only limits the decimals, so 1.5 is not padded.
  const std::pair<std::string, Cases> columns[] = {
      {R"("columnType":"number")",
       {{"true", "√"},
        {"false", "×"},
        {"null", ""},
        {"12.50", "12.5"},
        {"1e20", "1E20"},
        {"1.5e-6", "0.0000015"},
        {"-2e-7", "-0.0000002"},
        {R"("1E-6")", "1E-6"}}},
      {R"("columnType":"Number","decimalDigits":2,"decimalScale":4)",
       {{"2.5", "2.50"},
        {"-2.125", "-2.13"},
        {"2.675", "2.68"},
        {"-0.001", "0.00"},
        {R"("1.005")", "1.01"},
        {"0", "0"},
        {R"("0.00")", "0"},
        {R"("abc")", "abc"},
        {"null", ""},
        {"9999999999998", "9999999999998.00"},
        {"-9999999999999", "-9.99999999999900E+012"}}},
      {R"("columnType":"Number","decimalScale":2)",
       {{"3.14159", "3.14"}, {"1.5", "1.5"}, {"1.005", "1.01"}, {"-0.001", "0"}}},
      {R"("columnType":"Number","decimalDigits":0)",
       {{"2.5", "2.5"}, {"0.0000012", "0.0000012"}, {"0.000001234567", "0.00000123"}}},
      {R"("columnType":"Percent","decimalDigits":1)", {{"12.345", "12.3%"}, {"null", ""}}},
      {R"("columnType":"DropDown","itemData":{"1":"是","True":"对"})",
       {{"1", "是"}, {R"("1")", "是"}, {"true", "对"}, {"2", "2"}}},
      {R"("columnType":"Number","replaceText":"***")", {{"12", "***"}, {"null", "***"}}},
  };
  for (const auto& [field, cases] : columns) {
    for (const auto& [value, shown] : cases) EXPECT_EQ(Shown(field, value), shown) << field;
  }
  EXPECT_EQ(test::FailureOf([] { Shown(R"("columnType":"Number")", "true"); }),
            "值“True”不能转为Float类型");
}

TEST(FieldNames, AreCleanShortAndUnique) {
  // The order matters. Names here keep to 29 bytes in GBK: fourteen Chinese characters take 28,
  // which leaves the second long caption just enough room for its "2".
  const std::pair<Text, Text> cases[] = {
      {"a#b"_t, "a_b"_t},
      {"a/b"_t, "a_b2"_t},
      {"a+b"_t, "a_b3"_t},
      {"A|B"_t, "A_B1"_t},
      {"amt"_t, "amt"_t},
      {"AMT"_t, "AMT1"_t},
      {"Amt"_t, "Amt2"_t},
      {"錦\\億|\r\n"_t, "錦_億___"_t},  // The second bytes of these two are "\" and "|".
      {Text::Repeat('x', 40), Text::Repeat('x', 29)},
      {"一二三四五六七八九十甲乙丙丁戊"_t, "一二三四五六七八九十甲乙丙丁"_t},
      {"一二三四五六七八九十甲乙丙丁己"_t, "一二三四五六七八九十甲乙丙丁2"_t},
  };
  table::Table table;
  for (const auto& [caption, name] : cases) {
    EXPECT_EQ(MakeUniqueFieldName(table, caption), name);
    table.AddField({name});
  }

  // Each name is made before its field is added, so 99 fields fit and the next request must fail.
  for (int i = 0; i < 99; ++i) table.AddField({MakeUniqueFieldName(table, "金额"_t)});
  EXPECT_EQ(test::FailureOf([&] { MakeUniqueFieldName(table, "金额"_t); }),
            "截短后重名字段“金额”不能超过99个");
}

}  // namespace
}  // namespace pq::pqDataReader
