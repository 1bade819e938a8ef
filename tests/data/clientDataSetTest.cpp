#include <gmock/gmock.h>

#include "data/pqClientDB.h"
#include "platform/files/files.h"
#include "support/failure.h"
#include "support/sandbox.h"
#include "support/shortcuts.h"
#include "support/tables.h"

namespace pq::pqClientDB {
namespace {

using enum table::FieldType;
using test::FailureOf;
using test::MakeTable;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> ColumnTexts(const TpqClientDataSet& set, const Text& name) {
  std::vector<std::string> texts;
  for (int row = 0; row < set.RecordCount(); ++row) {
    texts.push_back(set.AsText(row, set.FindField(name).value()).ToUtf8());
  }
  return texts;
}

// The text of an expression field over one fixed row, or the message of its failure.
std::string Calculate(table::FieldType type, const std::string& expression) {
  TpqClientDataSet set;
  set.SetData(
      MakeTable({"金额",
                 "品名",
                 "率（%）",
                 {"数量", kInteger},
                 {"大数", kLargeint},
                 {"单价", kCurrency},
                 {"急", kBoolean},
                 {"日期", kDate},
                 {"图", kBlob},
                 {"空", kInteger}},
                {{"1,200.5", "螺栓", "17", "3", "5000000000", "2.5", "True", "2024-1-31"}}));
  try {
    set.AddExpressionField("结果"_t, Text::FromUtf8(expression), type);
    return ColumnTexts(set, "结果"_t).at(0);
  } catch (const Exception& error) {
    return error.what();
  }
}

struct Case {
  table::FieldType type;
  std::string expression;
  std::string result;
};

void ExpectResults(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(Calculate(c.type, c.expression), c.result) << c.expression;
}

TEST(ExpressionFields, ReadFieldsByTheTypeOfTheResult) {
  ExpectResults({
      {kFloat, "金额 + 金额 + 品名", "2401"},
      {kString, "金额 + 金额", "1,200.51,200.5"},
      {kInteger, "ROUND(金额) + LENGTH(品名) + 数量 + 空", "1208"},
      {kFloat, "数量 * 单价 + detail('率（%）')", "24.5"},
      {kFloat, "大数 + 1", "5000000001"},
      {kBoolean, "急 AND (金额 > 999)", "True"},
      {kString, "COPY(品名, 1, 3)", "螺"},
      {kString, "'" + std::string(255, 'x') + "' + 品名", std::string(255, 'x')},
  });
}

TEST(ExpressionFields, ShowADefaultWhereThereIsNoResult) {
  ExpectResults({
      {kInteger, "数量 DIV 空", "0"},
      {kFloat, "单价 / 空", "0"},
      {kFloat, "-EXP(1000)", "0"},
      {kString, "1 / 0", ""},
      {kString, "'inf'", ""},
      {kBoolean, "SQRT(-1) > 0", ""},
      {kFloat, " ", "0"},
  });
}

TEST(ExpressionFields, DateAndTextFunctions) {
  ExpectResults({
      {kString, "IncDay(日期, '1')", "2024-02-01"},
      {kString, "incday('2024-3-1', -1)", "2024-02-29"},
      {kInteger, "DaysBetween(日期, '2024-3-1') * DaysBetween('2024-3-1', 日期)", "900"},
      {kString, "IncMinute('23:50', 25) + IncMinute('0:10', -25)", "00:15:0023:45:00"},
      {kInteger, "MinutesBetween('10:30:00', '9:00:01')", "89"},
      {kString, "StrToFloat(金额) * 2 + StrToFloat(品名)", "2401"},
  });
}

TEST(ExpressionFields, Failures) {
  ExpectResults({
      {kDate, "1", "[AddExpressionField] 中不支持 ftDate 类型表达式字段"},
      {kFloat, "1 + x", "表达式 1 + x 计算出错，不能使用不存在的字段 X"},
      {kFloat, "数量(1)", "AIdentifier 数量 does not require parameters"},
      {kString, "图", "GetFieldValue 中不支持 ftBlob 类型表达式字段"},
      {kInteger, "单价", "\"Float\" 不能作为 整型数[Integer] 被读取"},
      {kString, "IncDay", "计算“INCDAY()”时出错，传入的参数个数 0 不对，应该是 2 才对"},
      {kString, "IncDay('a''b', 1)",
       "计算“INCDAY('a''b', '1')”时出错，“a'b”不是一个有效的日期值(格式应为 yyyy-mm-dd)"},
      {kString, "IncDay(日期, 'x')",
       "计算“INCDAY('2024-01-31', 'x')”时出错，参数值“x”不能转为“ttInteger”类型"},
      {kString, "IncDay(日期, 大数)",
       "计算“INCDAY('2024-01-31', '5000000000')”时出错，日期超出范围"},
      {kString, "IncMinute('1:00', 1.5)",
       "计算“INCMINUTE('1:00', '1.5')”时出错，参数值“1.5”不能转为“ttInteger”类型"},
      {kString, "IncMinute('25:00', 1)",
       "计算“INCMINUTE('25:00', '1')”时出错，“25:00”不是一个有效的时间值(格式应为 hh:nn:ss)"},
      {kString, "Detail(1 / 0)", "计算“DETAIL(出错“除数不能为零”)”时出错，除数不能为零"},
      {kString, "Master('a')", "计算“MASTER('a')”时出错，没有主表数据"},
  });
}

TEST(ExpressionFields, ATextFieldIsANumberInTheRowsWhereItHoldsOne) {
  TpqClientDataSet set;
  set.SetData(MakeTable({"a"}, {{"10"}, {"10x"}, {"8"}}));
  set.AddExpressionField("b"_t, "a > 9"_t, kBoolean);
  EXPECT_THAT(ColumnTexts(set, "b"_t), ElementsAre("True", "False", "False"));
}

TEST(ExpressionFields, FollowTheMasterRecordAndNewData) {
  TpqClientDataSet master;
  master.SetData(MakeTable({"汇率"}, {{"2"}, {"3"}}));
  TpqClientDataSet detail;
  detail.SetData(MakeTable({"a"}, {{"1"}, {"10"}}));
  detail.AddExpressionField("b"_t, "a * Master('汇率')"_t, kFloat);
  detail.SetMasterDataSet(&master);
  EXPECT_THAT(ColumnTexts(detail, "b"_t), ElementsAre("2", "20"));
  master.Next();
  EXPECT_THAT(ColumnTexts(detail, "b"_t), ElementsAre("3", "30"));
  detail.SetData(MakeTable({"a"}, {{"7"}}));
  EXPECT_THAT(ColumnTexts(detail, "b"_t), ElementsAre("21"));
  master.SetData(MakeTable({"汇率"}));
  EXPECT_THAT(ColumnTexts(detail, "b"_t), ElementsAre("0"));
}

TEST(ExpressionFields, SeeOnlyThoseBeforeThemAndAreReplacedByName) {
  TpqClientDataSet set;
  set.SetData(MakeTable({"a"}, {{"1"}}));
  set.AddExpressionField("b"_t, "a + b + c + 10"_t, kFloat);
  set.AddExpressionField("c"_t, "b + 100"_t, kFloat);
  EXPECT_THAT(ColumnTexts(set, "c"_t), ElementsAre("111"));

  set.AddExpressionField("b"_t, "c + 1"_t, kFloat);
  EXPECT_THROW(set.AddExpressionField("A"_t, "1"_t, kFloat), table::EDatabaseError);
  EXPECT_THAT(set.FieldNames(), ElementsAre("a"_t, "c"_t, "b"_t));
  EXPECT_THAT(ColumnTexts(set, "b"_t), ElementsAre("101"));
  EXPECT_EQ(set.Data().FieldCount(), 1);
}

TEST(ExpressionFields, AreLimitedInNumber) {
  TpqClientDataSet set;
  const auto add = [&](int number) { set.AddExpressionField(Format("f%d"_t, number), {}, kFloat); };
  for (int number = 1; number <= 1000; ++number) add(number);
  EXPECT_EQ(FailureOf([&] { add(1001); }), "自定义字段不能超过1000个");
  EXPECT_NO_THROW(add(1));
}

TEST(ExpressionFields, AFailureReachesWhoeverComesToItsRowEachTime) {
  TpqClientDataSet set;
  set.SetData(MakeTable({"日期"}, {{"2024-1-1"}, {"无"}}));
  set.AddExpressionField("次日"_t, "IncDay(日期, 1)"_t, kString);
  EXPECT_THAT(FailureOf([&] { set.Next(); }), HasSubstr("“无”"));
  EXPECT_THAT(FailureOf([&] { set.AsText(1, 1); }), HasSubstr("“无”"));
  EXPECT_EQ(set.AsText(0, 1), "2024-01-02"_t);

  set.Close();
  set.AddExpressionField("次日"_t, "1 +"_t, kString);
  EXPECT_EQ(FailureOf([&] { set.Open(); }), "非正常的结束");
  EXPECT_FALSE(set.IsOpen());
  set.ClearExpressionFields();
  set.Open();
  EXPECT_EQ(set.FieldCount(), 1);
}

// Each row of each field, computed in a set of its own: its text, or the message of its failure.
std::vector<std::string> AllRows(
    const std::vector<std::pair<std::string, table::FieldType>>& fields) {
  std::vector<std::string> texts;
  for (const auto& [expression, type] : fields) {
    TpqClientDataSet set;
    set.SetData(
        MakeTable({"a", "b", {"n", kInteger}}, {{"10", "2", "3"},
                                                {"10x", "2", "4"},
                                                {"8", "", "0"},
                                                {"1E400", "0", "5"},
                                                {"12", std::string(9 << 20, 'x'), "2147483647"},
                                                {"7", "3", "1"}}));
    set.AddExpressionField("f"_t, Text::FromUtf8(expression), type);
    for (int row = 0; row < set.RecordCount(); ++row) {
      try {
        texts.push_back(set.AsText(row, 3).ToUtf8().substr(0, 40));
      } catch (const Exception& error) {
        texts.push_back(error.what());
      }
    }
  }
  return texts;
}

// A tree kept from row to row must give what building it for each row gives, also where a name
// changes its type, an operator takes the type of an IF, or a row fails.
TEST(ExpressionFields, AKeptTreeGivesWhatEachBuildGives) {
  const std::vector<std::pair<std::string, table::FieldType>> fields = {
      {"a * 2 + n", kFloat},
      {"a + b", kString},
      {"IF(a > 9, a, b) + 1", kString},
      {"IF(n > 2, a * 0.9, n DIV b)", kFloat},
      {"n * n + 1", kInteger},
      {"-a + LENGTH(b + b)", kFloat},
      {"COPY(b + b, 1, 2) + UPPER(a)", kString},
      {"a / b", kFloat},
      {"NOT (a = b) AND n > 1", kBoolean},
      {"c + a", kFloat},
      {"  ", kString},
  };
  const auto both = test::RunBothWays([&] { return AllRows(fields); });
  EXPECT_EQ(both.quick, both.general);
  EXPECT_THAT(both.general, testing::Contains("表达式用到的文本过长"));
  EXPECT_THAT(both.general, testing::Contains("23"));
}

TEST(ClientDataSet, WalksAndReadsInTheOrderOfItsIndex) {
  TpqClientDataSet set;
  set.SetData(MakeTable({"a"}, {{"b"}, {"c"}, {"a"}}));
  set.AddExpressionField("b"_t, "UPPER(a)"_t, kString);
  EXPECT_THAT(ColumnTexts(set, "b"_t), ElementsAre("B", "C", "A"));
  set.SetIndex({"序"_t, {{"A"_t, true}}});
  EXPECT_THROW(set.SetIndex({"坏"_t, {{"x"_t}}}), table::EDatabaseError);

  Text walked;
  for (set.First(); !set.Eof(); set.Next()) walked += set.CurrentText(0) + set.CurrentText(1);
  EXPECT_EQ(walked, "cCbBaA"_t);
  EXPECT_EQ(set.RecNo(), 3);
  for (const int recNo : {2, 0, 4}) set.GotoRecord(recNo);
  EXPECT_EQ(set.RecNo(), 2);
  EXPECT_FALSE(set.Eof());

  set.ClearExpressionFields();
  EXPECT_THAT(ColumnTexts(set, "a"_t), ElementsAre("b", "c", "a"));
}

TEST(ClientDataSet, KeepsItsDataOverCloseAndAFailedLoad) {
  const Path file = test::Sandbox() / "table_m.cds";
  TpqClientDataSet set;
  set.SetData(MakeTable({"a"}, {{"1"}}));
  files::ReplaceAtomically(file, "PQDP");
  EXPECT_THROW(set.LoadFromFile(file), table::EDatabaseError);
  set.Close();
  EXPECT_EQ(set.RecordCount(), 0);
  set.Open();
  EXPECT_THAT(ColumnTexts(set, "a"_t), ElementsAre("1"));

  set.Clear();
  EXPECT_THROW(set.Open(), table::EDatabaseError);
}

}  // namespace
}  // namespace pq::pqClientDB
