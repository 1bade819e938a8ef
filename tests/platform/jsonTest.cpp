/*
 * The tests hold the JSON readers to one behaviour for UTF-8, GBK and UTF-16 input. The first ones
 * check values, errors and dates against fixed results. The later ones run each text through the
 * quick reader and the general parser and require equal outcomes, so a change to one must be
 * matched in the other. The last test covers reading a long list element by element instead of
 * building it in the tree.
 */
#include "platform/json/gbkReader.h"
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/text/numbers.h"
#include "support/failure.h"
#include "support/jsonOutcome.h"
#include "support/shortcuts.h"

namespace pq::json {
namespace {

TEST(Json, WritesBackWhatItRead) {
  // The second byte of 錦 is a backslash. Neighbouring objects share, shorten and reorder names.
  const Text text =
      R"({"z":"錦","錦":"\"錦\\\u000a","id":9007199254740993,"n":[0.1,-1e+30,true,null],)"
      R"("rows":[{"a":1,"b":2},{"a":3,"b":4},{"a":5},{},{"a":{"x":1},"c":{"y":2}},{"c":6,"a":7}]})"_t;
  // The id is 2^53 + 1, which a double would round to 9007199254740992. Equal text therefore
  // proves that integers are not read as doubles.
  EXPECT_EQ(Parse(text).Serialize(), text);
  EXPECT_EQ(ParseUtf8("\xEF\xBB\xBF" + text.ToUtf8()).Serialize(), text);
  EXPECT_EQ(Parse(R"("\u9500\u552e")"_t).AsString(), "销售"_t);
}

TEST(Json, ReadsEscapesNumbersAndBlanksOfEveryKind) {
  const List list =
      Parse(
          " [\"\\b\\f\\n\\r\\t\\/\\u00e9\" ,\r\n\t-0, 1E+2, -1.5e-3, 9223372036854775807,"
          " 18446744073709551616, -9223372036854775809, 1e-400, {}, [ ]] "_t)
          .AsList();
  EXPECT_EQ(list[0].AsString(), Text::FromUtf8("\b\f\n\r\t/\u00e9"));
  EXPECT_EQ(list[1].Serialize(), "0"_t);
  EXPECT_EQ(list[2].AsNumber(), 100);
  EXPECT_EQ(list[3].AsNumber(), -1.5e-3);
  EXPECT_EQ(list[4].Serialize(), "9223372036854775807"_t);
  // This is 2^64, too large for a 64-bit integer, so it is read as a double. A number too small
  // for a double, such as 1e-400, becomes 0, whereas one too large is refused.
  EXPECT_EQ(list[5].AsNumber(), 18446744073709551616.0);
  EXPECT_EQ(list[6].AsNumber(), -9223372036854775809.0);
  EXPECT_EQ(list[7].AsNumber(), 0);
  EXPECT_EQ(list[8].Serialize() + list[9].Serialize(), "{}[]"_t);
  // An escaped surrogate pair must join into the single character that the second text holds
  // directly.
  EXPECT_EQ(ParseUtf8(R"("\ud83d\ude00")").AsString(), ParseUtf8("\"\U0001F600\"").AsString());
}

TEST(Json, CopiesKeepTheSharedNamesOfTheRows) {
  std::optional<Value> rows = Parse(R"([{"a":1,"b":2},{"a":3,"b":4}])"_t);
  const Value second = rows->AsList()[1];
  Value copy = *rows;
  // The names "a" and "b" are shared between the rows, so a row taken out must keep them alive
  // after its list is gone.
  rows.reset();
  EXPECT_EQ(second.AsObject().NameAt(1), "b"_t);
  // This drops the last copy of the whole list, leaving only the single row to hold the names.
  copy = second;
  EXPECT_EQ(copy.Serialize(), R"({"a":3,"b":4})"_t);
}

TEST(Json, RefusesBrokenAndBottomlessTexts) {
  // The last text nests 100,000 lists and must be refused by a limit on depth, not by exhausting
  // the stack. It is also why the message prints only the first 20 characters.
  for (const Text& text : {""_t, "{"_t, "[1,]"_t, "{} x"_t, "1e999"_t, R"({"a":"b)"_t,
                           Text::Repeat('[', 100'000) + Text::Repeat(']', 100'000)}) {
    EXPECT_THROW(Parse(text), EJsonSyntax) << text.Left(20);
  }
  for (const Text& text :
       {"01"_t, "1."_t, "-"_t, "tru"_t, R"("\ud83d")"_t, R"("\x")"_t, "\"\t\""_t}) {
    EXPECT_THROW(Parse(text), EJsonSyntax) << text;
  }
  // In turn these are a byte that UTF-8 never uses, an overlong form, a surrogate, and a code
  // above U+10FFFF.
  for (const char* utf8 :
       {"\"\xFF\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\""}) {
    EXPECT_THROW(ParseUtf8(utf8), EJsonSyntax) << utf8;
  }
  // The position counts characters, not bytes: in the second line the quotes, 品名 and the colon
  // take places 1 to 5, so x is the sixth.
  EXPECT_EQ(test::FailureOf([] { Parse("{\n\"品名\":x}"_t); }),
            "JSON 格式错误（第 2 行第 6 个字符）");
}

TEST(Json, RefusesIntegersThatDoNotFit) {
  EXPECT_EQ(Parse("-2147483648"_t).AsInteger(), INT32_MIN);
  // The value is one more than the largest 32-bit integer.
  EXPECT_THROW(Parse("2147483648"_t).AsInteger(), EConvertError);
  EXPECT_THROW(Parse("-1e300"_t).AsInteger(), EConvertError);
}

TEST(Json, ShowsDatesInChinaTime) {
  // China is eight hours ahead of UTC. Milliseconds are cut towards zero: -1999 becomes -1 second
  // and shows 07:59:59, where rounding down would give 07:59:58. 57600000 is 16 hours, which lands
  // on midnight, and midnight is shown as a date alone.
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
  // Parse converts dates by itself, in names as well as in values, and after the escaped slashes
  // have been resolved.
  EXPECT_EQ(Parse(R"({"\/Date(57600000)\/":["\/Date(0)\/"]})"_t).Serialize(),
            R"({"1970-01-02":["1970-01-01 08:00:00"]})"_t);
}

// Our reader, and nlohmann's parser alone, take and refuse the same documents, with the same values
// and the same words.
TEST(Json, ReadsAsTheGeneralParserDoes) {
  // This text reaches the depth limit exactly, and the list below wraps it once more, so both
  // readers must draw the line at the same level.
  const std::string deep = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
  // Texts containing a zero byte are built with an explicit length, because a string made from a
  // bare pointer would end at that byte.
  const std::string cases[] = {
      R"({"a":[1,-2,3.5,-0,-0.0,0e0,1E+2,2e-3,true,false,null],"b":{},"c":[],"a":"again"})",
      " \r\n\t[ \"\\b\\f\\n\\r\\t\\/\\\\\\\"\\u00e9\\u9500\\ud83d\\ude00\" ]\n ",
      "\xEF\xBB\xBF{\"品名\":\"錦\"}",
      "9223372036854775807",
      "9223372036854775808",
      "-9223372036854775809",
      "123456789012345678901234567890",
      "1e308",
      "1e309",
      "-1e400",
      "1e-400",
      "4.9e-324",
      "0.1000000000000000055511151231257827",
      R"(["\/Date(0)\/",{"\/Date(57600000)\/":1}])",
      R"(["\/Date(x)\/")",
      R"(["\/Date(1)\/"] x)",
      deep,
      "[" + deep + "]",
      "",
      "\xEF\xBB\xBF",
      "\xEF\xBB",
      "{",
      "[1,]",
      "[1 2]",
      "{\"a\" 1}",
      "{\"a\":1,}",
      "{1:2}",
      "{} x",
      "01",
      "-01",
      "1.",
      ".5",
      "+1",
      "-",
      "1e",
      "1e+",
      "tru",
      "nul",
      "True",
      "\"\t\"",
      "\"a",
      R"("\x")",
      R"("\u12")",
      R"("\u12G4")",
      R"("\ud83d")",
      R"("\ud83d\u0041")",
      R"("\ude00")",
      "\"\xFF\"",
      "\"\xC0\xAF\"",
      "\"\xE0\x80\xAF\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xE9\x94\"",
      "[1]\v",
      "\f[1]",
      "[\n\n  1,\n  x]",
      std::string("[\"a\0b\"]", 7),
      std::string("[1]\0", 4),
  };
  for (const std::string& utf8 : cases) {
    const auto [quick, general] = test::RunBothWays([&] { return test::JsonOutcome(utf8); });
    EXPECT_EQ(quick, general) << utf8;
    // Broken UTF-8 may turn into a different text when converted. The outcomes are therefore
    // compared between the two readers for one encoding, not across encodings.
    const std::string gbk = Text::FromUtf8(utf8).Gbk();
    const std::u16string utf16 = Text::FromUtf8(utf8).ToUtf16();
    for (const Strings strings : {Strings::kQuestionMarks, Strings::kExact}) {
      const auto [quickGbk, generalGbk] =
          test::RunBothWays([&] { return test::GbkJsonOutcome(gbk, strings); });
      EXPECT_EQ(quickGbk, generalGbk) << utf8;
      const auto [quickUtf16, generalUtf16] =
          test::RunBothWays([&] { return test::Utf16JsonOutcome(utf16, strings); });
      EXPECT_EQ(quickUtf16, generalUtf16) << utf8;
    }
  }
}

// A text in GBK is read without its UTF-8 form. Every character and every stray byte must come out
// as through that form: a few codes write a character that another code stands for.
TEST(Json, ReadsGbkAsItsUtf8FormReads) {
  // The second byte of a GBK character may equal a backslash (5C), and a stray lead byte may stand
  // before a closing quote (22). A reader that looks at single bytes would take the one for an
  // escape or miss the other.
  std::vector<std::string> cases = {
      "[\"\x80\"]",       "[\"\xFF\"]",      "[\"\x81\"]",           "[\"\x81\x22]",
      "{\"\x81\x5C\":1}", "[\"\x81\x5C\"]",  "[\"\x81\x7F\"]",       "[\"\\\x81\x40\"]",
      "[\"\\\x81\"]",     "[\"a\\u00A0\"]",  "[\"\\u20AC\\u00e9\"]", "\xA1\xA1[1]",
      "[1]\xA1\xA1",      "[\"/Date(0)/\"]", "{\"/Date(x)/\":1}",
  };
  // The loops cover 126 lead bytes with 191 trail bytes each, 24,066 pairs in all, including pairs
  // that stand for no character.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      cases.push_back({'"', char(lead), char(trail), '"'});
    }
  }
  for (const std::string& gbk : cases) {
    for (const Strings strings : {Strings::kQuestionMarks, Strings::kExact}) {
      const auto [quick, general] =
          test::RunBothWays([&] { return test::GbkJsonOutcome(gbk, strings); });
      // The assertion ends the test at the first difference, so that one mistake does not print
      // thousands of failures.
      ASSERT_EQ(quick, general) << testing::PrintToString(gbk);
    }
  }
}

// A host's UTF-16 is read as its GBK form reads, where a few characters differ: a no-break space
// becomes a blank, and what GBK lacks a question mark.
TEST(Json, ReadsUtf16AsItsGbkFormReads) {
  // Unpaired and reversed surrogates are given as numbers, since a literal cannot hold them. In
  // GBK form 😀 becomes a question mark, so the object with two names then has the same name twice.
  const std::u16string cases[] = {
      u"\u00A0[1,\u00A0\"\u00A0\"]\u00A0",
      u"[\"中😀\uFFFD\u20AC\u00E9\"]",
      u"{\"😀\":1,\"?\":2}",
      std::u16string{u'[', u'"', 0xD800, u'"', u']'},
      std::u16string{u'[', u'"', 0xDC00, 0xD800, u'"', u']'},
      std::u16string{u'[', 0xD800, u']'},
      u"\uFEFF[1]",
      u"[1\u3000]",
      u"[\"\\u4e2d\u4e2d\\\"\"]",
      u"[\"\\\u4e2d\"]",
      u"[\"/Date(0)/\",\"\\/Date(0)\\/\"]",
      u"[12345678901234567890,-0,1e400,1.5e-6]",
      u"[tru\u00A0e]",
  };
  for (const std::u16string& utf16 : cases) {
    for (const Strings strings : {Strings::kQuestionMarks, Strings::kExact}) {
      const auto [quick, general] =
          test::RunBothWays([&] { return test::Utf16JsonOutcome(utf16, strings); });
      EXPECT_EQ(quick, general) << Text::FromUtf16(utf16);
    }
  }
}

// The list at a way stays in the text and is read one element at a time, as the tree would hold it.
TEST(Json, LeavesTheListAtAWayInTheText) {
  const test::ScopedShortcuts on(true);
  // A way lists the member names from the root down to a list. The second one goes a level deeper
  // than the first, through an object named "rows".
  const std::vector<Way> ways = {{"d"_t, "rows"_t}, {"d"_t, "rows"_t, "r"_t}};
  const auto leftOut = [&](const std::string& utf8) {
    // The elements are read from the text only in ForEach below, so the GBK string is declared
    // before the result and outlives it.
    const std::string gbk = Text::FromUtf8(utf8).Gbk();
    std::optional<ReadDocument> read = ReadGbk(gbk, ways);
    if (!read) return "refused"_t;
    // The tree shows an empty list where one was left out; the count and the elements follow after
    // "left".
    Text result = read->root.Serialize();
    if (read->leftOut) {
      result += " left "_t + IntText(static_cast<int64_t>(read->leftOut->Size())) + ":"_t;
      read->leftOut->ForEach([&](const Value& element) { result += element.Serialize(); });
    }
    return result;
  };
  EXPECT_EQ(leftOut(R"({"d":{"rows":[{"a":1},{"a":"錦"},[2]],"x":3}})"),
            R"({"d":{"rows":[],"x":3}} left 3:{"a":1}{"a":"錦"}[2])"_t);
  // Only the first member of a name is on the way, and only a list is left out.
  EXPECT_EQ(leftOut(R"({"d":{"rows":1},"d":{"rows":[1]}})"),
            R"({"d":{"rows":1},"d":{"rows":[1]}})"_t);
  // Here "rows" is an object, so the first way does not apply and the second reaches the list "r".
  // An empty list is left out too, with a count of 0.
  EXPECT_EQ(leftOut(R"({"d":{"rows":{"r":[ ]}}})"), R"({"d":{"rows":{"r":[]}}} left 0:)"_t);
  // The first "rows" is the one left out, though empty; the second stays in the tree with its
  // element.
  EXPECT_EQ(leftOut(R"({"d":{"rows":[],"rows":[1]}})"),
            R"({"d":{"rows":[],"rows":[1]}} left 0:)"_t);
  // The root is a list, so no way begins here and the whole text goes into the tree.
  EXPECT_EQ(leftOut(R"([{"d":{"rows":[1]}}])"), R"([{"d":{"rows":[1]}}])"_t);
  // Whatever the elements hold is checked before: a text that Parse refuses is refused whole.
  EXPECT_EQ(leftOut(R"({"d":{"rows":[1,"\/Date(x)\/"]}})"), "refused"_t);
  EXPECT_EQ(leftOut(R"({"d":{"rows":[1,]}})"), "refused"_t);
  shortcuts::SetEnabled(false);
  // With shortcuts off ReadGbk returns nothing even for a sound text, so an empty result alone
  // does not prove that the text is broken.
  EXPECT_EQ(leftOut(R"({"d":{"rows":[1]}})"), "refused"_t);
}

}  // namespace
}  // namespace pq::json
