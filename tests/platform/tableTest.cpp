/*
 * Checks how a table converts, stores, finds and sorts its cells. MakeTable builds the tables from
 * field descriptions and rows of text, where cells missing at the end of a row are null. Refused
 * changes are tested by comparing the table with a copy taken before them.
 */
#include "platform/table/table.h"

#include <gmock/gmock.h>

#include "support/failure.h"
#include "support/tables.h"

namespace pq::table {
namespace {

using enum FieldType;
using test::FailureOf;
using test::MakeTable;
using testing::ElementsAre;

// A size counts bytes for kString and never splits a character: 六角螺栓 in 5 bytes keeps 六角, which
// takes 4. For kWideString it counts characters, for kMemo it is ignored, and 0 sets no limit. The
// kLargeint value is 2^53 + 1, which a double cannot hold, so it must not pass through one.
TEST(Table, HoldsATextAsItsFieldDemands) {
  const struct {
    FieldType type;
    int size;
    const char* given;
    const char* held;
  } cases[] = {
      {kString, 5, "六角螺栓", "六角"},
      {kString, 3, "a錦b", "a錦"},
      {kString, 0, "六角螺栓", "六角螺栓"},
      {kWideString, 3, "a六角螺栓", "a六角"},
      {kMemo, 2, "六角螺栓", "六角螺栓"},
      {kLargeint, 0, "9007199254740993", "9007199254740993"},
      {kInteger, 0, "0.0", "0"},
      {kInteger, 0, "", ""},
      {kCurrency, 0, "12.50", "12.5"},
      {kBoolean, 0, "TRUE", "True"},
      {kDate, 0, "2024-2-29 13:05", "2024-02-29"},
      {kTime, 0, "2024-2-29 13:05", "13:05:00"},
      {kDateTime, 0, "2024-2-29 13:05", "2024-02-29 13:05:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeTable({{"f", c.type, c.size}}, {{c.given}}).AsText(0, 0).ToUtf8(), c.held);
  }
}

TEST(Table, TellsNullFromEmptyAndZero) {
  Table table = MakeTable({"a", {"n", kFloat}}, {{"", "0"}, {}});
  const int added = table.AddField({"b"_t, kBoolean});
  EXPECT_FALSE(table.IsNull(0, 0) || table.IsNull(0, 1));
  // A field added later is null in the rows that already exist.
  EXPECT_TRUE(table.IsNull(1, 0) && table.IsNull(1, 1) && table.IsNull(0, added));
  EXPECT_EQ(table.AsFloat(1, 1), 0);
}

TEST(Table, ARefusedChangeLeavesItAsItWas) {
  Table table = MakeTable({"Name", {"数量", kInteger}, {"日期", kDate}}, {{"a", "1", "2024-1-1"}});
  const Table before = table;
  EXPECT_EQ(FailureOf([&] { table.Set(0, 1, "1.5"_t); }), "“1.5”不是字段“数量”(ftInteger)的有效值");
  EXPECT_THROW(table.Set(0, 2, "2023-2-29"_t), EConvertError);
  EXPECT_THROW(table.Set(1, 0, "b"_t), EListError);
  EXPECT_THROW(table.Set(0, -1, "b"_t), EListError);
  // In turn: a name that differs from an existing one only in case, no name, a negative size, and
  // a type outside the enumeration.
  for (const Field& field : {Field{"NAME"_t}, Field{}, Field{"x"_t, kString, -1},
                             Field{"x"_t, static_cast<FieldType>(99)}}) {
    EXPECT_THROW(table.AddField(field), EDatabaseError);
  }
  const std::vector<Value> tooFew;
  // A replacement needs one value for each row, and this table has a row but gets no value.
  EXPECT_THROW(table.ReplaceField(0, {"x"_t, kFloat}, tooFew), EListError);
  const std::vector<Value> notADate = {"x"_t};
  EXPECT_THROW(table.ReplaceField(2, {"x"_t, kDate}, notADate), EConvertError);
  EXPECT_TRUE(table == before);
}

TEST(Table, AReplacedFieldKeepsItsNameAndTheOtherFields) {
  Table table = MakeTable({"品名", "金额"}, {{"a", "1.50"}, {"b", "-2"}, {"c"}});
  const std::vector<Value> amounts = {1.5, "-2"_t, Value()};
  // Type and size come from the new field, but its name x is dropped for the old one. The text -2
  // becomes a number and the null stays null.
  table.ReplaceField(1, {"x"_t, kFloat, 8}, amounts);
  EXPECT_EQ(table.FieldAt(1), (Field{"金额"_t, kFloat, 8}));
  EXPECT_EQ(table.FindField("金额"_t), 1);
  EXPECT_EQ(table.AsFloat(1, 1), -2);
  EXPECT_TRUE(table.IsNull(2, 1));
  EXPECT_EQ(table.AsText(0, 0), "a"_t);
  EXPECT_EQ(table.Get(0, 1), Value(1.5));
}

TEST(Table, FindsFieldsIgnoringTheCaseOfWholeCharactersOnly) {
  // The second bytes of these two are "A" and "a".
  const Table table = MakeTable({"StartRec", "丄", "乤"});
  EXPECT_EQ(table.FindField("STARTREC"_t), 0);
  // Folding case byte by byte would find 丄 at index 1 first.
  EXPECT_EQ(table.FindField("乤"_t), 2);
  EXPECT_EQ(table.FindField("Start"_t), std::nullopt);
}

TEST(Table, SortsBySeveralKeysAndKeepsEqualRowsInOrder) {
  const Table table = MakeTable({"组", {"数", kFloat}},
                                {{"b", "9"}, {"A", "9"}, {"B", "10"}, {"a", "9"}, {"a"}, {}});
  // Nulls come first and groups ignore case: row 5 is all null, row 4 has a null number, rows 1
  // and 3 are equal and keep their order. Then 9 in row 0 precedes 10 in row 2, as they compare as
  // numbers and not as texts.
  EXPECT_THAT(table.SortedRows({{{0}, {1}}}), ElementsAre(5, 4, 1, 3, 0, 2));
  const std::vector<int> rows = table.SortedRows({{{0}, {.field = 1, .descending = true}}});
  EXPECT_THAT(test::RowTexts(table.WithRows(rows)),
              ElementsAre("|", "A|9", "a|9", "a|", "B|10", "b|9"));
}

}  // namespace
}  // namespace pq::table
