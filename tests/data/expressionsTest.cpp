#include <gmock/gmock.h>

#include "data/pqExpressions.h"
#include "platform/text/numbers.h"
#include "support/failure.h"

namespace pq::pqExpressions {
namespace {

using test::FailureOf;
using Cases = std::initializer_list<std::pair<std::string, std::string>>;

// The type and the text of the value, or the message of the failure.
std::string Evaluate(const std::string& text, const TIdentifierResolver& resolver = {}) {
  try {
    const ExpressionPtr tree = CreateExpression(Text::FromUtf8(text), resolver);
    if (!tree) return "(nothing)";
    const Text type = TypeName(tree->ExprType());
    return (type + ' ' + tree->AsString()).ToUtf8();
  } catch (const Exception& error) {
    return error.what();
  }
}

void ExpectResults(Cases cases) {
  for (const auto& [text, result] : cases) EXPECT_EQ(Evaluate(text), result) << text.substr(0, 80);
}

std::string Repeated(const std::string& piece, int count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

TEST(Expressions, Syntax) {
  ExpectResults({
      {" \t", "(nothing)"},
      {") 1", "(nothing)"},
      {"()", "(nothing)"},
      {"1) + 2", "Integer 1"},
      {"1, 2", "Integer 1"},
      {"'it''s'", "String it's"},
      {"''''+''", "String '"},
      {"LENGTH('" + std::string(256, 'x') + "')", "Integer 256"},
      {"1e5", "Float 100000"},
      {"1.5E-3", "Float 0.0015"},
      {"1.", "Float 1"},
      {"8/4/2", "Float 1"},
      {"10-1-1-1", "Integer 7"},
      {"100 mod 7 Mod 3", "Integer 2"},
      {"1 + 2 * 3 = 7", "Boolean TRUE"},
      {"1 + 2 OR 4 AND 6", "Integer 7"},
      {"true OR true AND false", "Boolean TRUE"},
      {"NOT FALSE AND FALSE", "Boolean FALSE"},
      {"NOT(FALSE AND FALSE)", "Boolean TRUE"},
      {"2 - -3 * --1", "Integer 5"},
      {"if (1>0,\r\n1 , 2)", "Integer 1"},
      {"PI() = PI", "Boolean TRUE"},
  });
}

TEST(Expressions, SyntaxErrors) {
  const std::string badNumber = "无效的 numeric 数据格式";
  ExpectResults({
      {"1E+5", badNumber},
      {"1.2.3", badNumber},
      {"1E2E3", badNumber},
      {"1." + std::string(27, '0'), badNumber},
      {"2147483648", "“2147483648”不是有效的整数"},
      {"'a''", "未结束的字符串"},
      {"'" + std::string(257, 'x') + "'", "字符串长度太大"},
      {"(1, 2)", "缺少匹配的 ) "},
      {"F(1", "没有右括号"},
      {"F(1,", "没有右括号"},
      {"F(1,,2)", "F 的参数不能为空"},
      {"abc", "不能识别的标识符 ABC"},
      {"DIV 3", "opDiv 在此处不被许可"},
      {"1 +", "非正常的结束"},
      {"1 y", "在此处不能出现标识符 Y"},
      {"1 true", "此处不应出现 逻辑类型"},
      {"1 2", "不应出现字符 2"},
      {"#", "不应出现字符 #"},
      {"1 => 2", "=> 非法的操作符"},
      {"* 2", "操作符 opMult 两端的操作数不能为空"},
      {"= 1", "操作符 opEq 两端的操作数不能为空"},
      {"1 + ()", "操作符 opPlus 两端的操作数不能为空"},
      {"-()", "操作符 opMinus 两端的操作数不能为空"},
      {"1 = 1 = 1", "表达式后有多余的内容 = 1"},
      {"1 NOT 2", "表达式后有多余的内容 NOT 2"},
      // The fault that comes first in the text is the one reported.
      {"x + 'a", "不能识别的标识符 X"},
  });
}

TEST(Expressions, Operators) {
  ExpectResults({
      {"7 / 2", "Float 3.5"},
      {"-7 DIV 2", "Integer -3"},
      {"-7 MOD 2", "Integer -1"},
      {"1 SHL 33", "Integer 2"},
      {"-1 SHR 28", "Integer 15"},
      {"NOT 5 XOR 1", "Integer -5"},
      {"2147483647 + 1", "Integer -2147483648"},
      {"(2147483647 + 1) DIV -1", "Integer -2147483648"},
      {"(2147483647 + 1) MOD -1", "Integer 0"},
      {"0.1 + 0.2", "Float 0.3"},
      {"'No.' + 5 + 1.5 + TRUE", "String No.51.5TRUE"},
      {"TRUE + 1", "Integer 2"},
      {"TRUE XOR TRUE", "Boolean FALSE"},
      {"FALSE AND (1 DIV 0 = 1)", "Boolean FALSE"},
      {"TRUE OR (1 DIV 0 = 1)", "Boolean TRUE"},
      {"('ab' < 'abc') AND ('a' > 'B') AND ('z' < '中')", "Boolean TRUE"},
      {"(10 < '9') AND (TRUE = 1) AND (1 >= 1.0) AND (1 <= 2) AND (1 <> 2)", "Boolean TRUE"},
      {"TRUE < FALSE", "不能将 opLT 应用到 逻辑型[boolean]操作数 "},
      {"'a' - 'b'", "操作符 opMinus 不能与 String 一起运算"},
      {"1.5 DIV 1", "操作符 opDiv 不能与 Float 一起运算"},
      {"-TRUE", "操作符 opMinus 不能与 Boolean 一起运算"},
      {"+'a'", "\"String\" 不能作为 字符串[String] 被读取"},
      {"INTEGER(NOT 1.5) + 0", "表达式内部解析错误. 代码[6]"},
      {"BOOLEAN(1 + 1) = TRUE", "表达式内部解析错误. 代码[13]"},
      {"BOOLEAN(6 AND 1) = TRUE", "Boolean TRUE"},
  });
}

TEST(Expressions, Functions) {
  ExpectResults({
      {"ROUND(-2.5)", "Integer -3"},
      {"ROUND(2.49)", "Integer 2"},
      {"TRUNC(-2.7)", "Integer -2"},
      {"ROUND(35106840.126 * 100) / 100", "Float 35106840.13"},
      {"INT(-2.7) + FRAC(-2.7) * 10", "Float -9"},
      {"ABS(-3)", "Float 3"},
      {"INTEGER(ABS(-3))", "Integer 3"},
      {"SQR(3) + SQRT(16) + POWER(2, 10) + LN(EXP(2))", "Float 1039"},
      {"SIN(ARCTAN(1) * 2) - COS(PI)", "Float 2"},
      {"POWER(2)", "为 POWER 准备了非法的参数 "},
      {"ROUND('1')", "为 ROUND 准备了非法的参数 "},
      {"IF(1 > 0, 'yes', 2)", "String yes"},
      {"IF(1 < 0, 1 / 0, 2) + 1", "Integer 3"},
      {"IF(1, 2, 3)", "为 If 准备了非法的参数 "},
      {"IF(TRUE, 1)", "为 If 准备了非法的参数 "},
      {"STRING(1) + STRING(2)", "String 12"},
      {"STRING", "为 STRING 准备了非法的参数 "},
      {"INTEGER(7 / 2) + 0", "\"Float\" 不能作为 整型数[Integer] 被读取"},
      {"FLOAT('1') + 0", "\"String\" 不能作为 浮点型[Float] 被读取"},
      {"NOT BOOLEAN(0.5)", "\"Float\" 不能作为 逻辑型[boolean] 被读取"},
      {"BOOLEAN('是') AND BOOLEAN(2)", "Boolean TRUE"},
      {"BOOLEAN('TRUE') OR BOOLEAN(256)", "Boolean FALSE"},
      {"COPY('abcdef', 0, 2) + COPY('abcdef', 5, 10)", "String abef"},
      {"COPY('abc', 4, 1) + COPY('abc', 1, -1)", "String "},
      {"COPY('abc', 1.0, 1)", "为 COPY 准备了非法的参数 "},
      {"POS('', 'abc') + POS('x', 'abc')", "Integer 0"},
      {"POS", "为 POS 准备了非法的参数 "},
      // The second bytes of 錦, 乤 and 丄 are "\", "a" and "A".
      {"POS('\\', '錦\\')", "Integer 3"},
      {"UPPER('乤a') + LOWER('丄A')", "String 乤A丄a"},
  });
}

TEST(Expressions, ACalculationWithoutAResultFails) {
  for (const char* text : {"1 / 0", "1 DIV 0", "1 MOD 0", "LN(0)", "SQRT(-1)", "POWER(0, 2)",
                           "POWER(-8, 1)", "1E308 * 10"}) {
    EXPECT_THROW(CreateExpression(Text::FromUtf8(text))->AsString(), EMathError) << text;
  }
}

// The value read as a String, a Float and an Integer, or the message of each failure.
std::string EachRead(const std::string& text) {
  const ExpressionPtr tree = CreateExpression(Text::FromUtf8(text));
  std::string reads;
  const auto read = [&](const auto& value) {
    try {
      reads += (reads.empty() ? "" : " | ") + Text(value()).ToUtf8();
    } catch (const EExpression& error) {
      reads += (reads.empty() ? "" : " | ") + std::string(error.what());
    }
  };
  read([&] { return tree->AsString(); });
  read([&] { return FloatText(tree->AsFloat()); });
  read([&] { return IntText(tree->AsInteger()); });
  return reads;
}

TEST(Expressions, RoundAndTruncHaveOneValueWhicheverWayTheyAreRead) {
  for (const auto& [text, reads] : Cases{
           {"ROUND(1.005 * 100)", "101 | 101 | 101"},
           {"ROUND(2.675 * 100) + TRUNC(0.29 * 100)", "297 | 297 | 297"},
           {"ROUND(-0.285 * 100)", "-29 | -29 | -29"},
           {"ROUND(2147483647.4)", "2147483647 | 2147483647 | 2147483647"},
           {"TRUNC(4294967297.5)",
            "4294967297 | 4294967297 | TRUNC 的结果 4294967297 超出了整数[Integer]的范围"},
           {"ROUND(-2147483648.5)",
            "-2147483649 | -2147483649 | ROUND 的结果 -2147483649 超出了整数[Integer]的范围"},
           {"ROUND(3E9) + 1",
            "ROUND 的结果 3000000000 超出了整数[Integer]的范围 | "
            "ROUND 的结果 3000000000 超出了整数[Integer]的范围 | "
            "ROUND 的结果 3000000000 超出了整数[Integer]的范围"},
           {"ROUND(3E9) / 100", "30000000 | 30000000 | \"Float\" 不能作为 整型数[Integer] 被读取"},
           {"ABS(-2147483647 - 1)",
            "2147483648 | 2147483648 | ABS 的结果 2147483648 超出了整数[Integer]的范围"},
           {"ROUND(-1E30)", "-1E30 | -1E30 | ROUND 的结果 -1E30 超出了整数[Integer]的范围"},
       }) {
    EXPECT_EQ(EachRead(text), reads) << text;
  }
}

TEST(Expressions, OnlyOperandsAreTypeCheckedWhileParsing) {
  EXPECT_NO_THROW(CreateExpression("'a' * 2"_t));
  EXPECT_THROW(CreateExpression("('a' * 2) + 1"_t), EExpression);
}

TEST(Expressions, HugeTextsAreRefusedAndLargeOnesWork) {
  const std::string refused = "表达式过长或嵌套层次过深";
  const int huge = 100000;
  ExpectResults({
      {Repeated("(", huge), refused},
      {Repeated("-", huge), refused},
      {Repeated("ABS(", huge), refused},
      {"1" + Repeated("+1", huge), refused},
      {Repeated("(", 100) + "1" + Repeated(Repeated("*1", 900) + ")", 100), refused},
      {Repeated("IF(", 60) + "TRUE" + Repeated(",TRUE,TRUE)", 60), refused},
      {"1" + Repeated("+(1" + Repeated("+1", 400) + ")", 400), refused},
      {"1" + Repeated("+1", 900), "Integer 901"},
      {Repeated("IF(1=2,0,", 150) + "7" + Repeated(")", 150), "Integer 7"},
  });
}

TEST(Expressions, ALongFieldCannotBeMultipliedWithoutEnd) {
  const auto megabyte = [](const Text&, TmrParameterList) {
    return TmrStringLiteral::Create(Text::Repeat('x', 1 << 20));
  };
  EXPECT_EQ(Evaluate("LENGTH(a + a + a)", megabyte), "Integer 3145728");
  EXPECT_EQ(Evaluate("LENGTH(a" + Repeated("+a", 900) + ")", megabyte), "表达式用到的文本过长");
}

TEST(Expressions, TheResolverGetsUpperCaseNamesAndTheirArguments) {
  const auto echo = [](const Text& name, TmrParameterList params) -> ExpressionPtr {
    if (name == "UNKNOWN"_t) return nullptr;
    Text call = name;
    for (int i = 0; i < params.Count(); ++i) call += ":"_t + params.AsString(i);
    return TmrStringLiteral::Create(call + ';');
  };
  EXPECT_EQ(Evaluate("f (1, g(2+3), _x1) + 乤錦a + upper('a')", echo),
            "String F:1:G:5;:_X1;;乤錦A;A");
  EXPECT_EQ(Evaluate("unknown(1)", echo), "不能识别的标识符 UNKNOWN");
}

TEST(Expressions, AParsedTextTakesTheTypesOfEachBuild) {
  const ParsedExpression sum("x + x"_t);
  EXPECT_EQ(sum.Build([](auto&&...) { return TmrIntegerLiteral::Create(2); })->AsString(), "4"_t);
  EXPECT_EQ(sum.Build([](auto&&...) { return TmrStringLiteral::Create("2"_t); })->AsString(),
            "22"_t);

  const ParsedExpression broken("1 +"_t);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(FailureOf([&] { broken.Build({}); }), "非正常的结束");
}

}  // namespace
}  // namespace pq::pqExpressions
