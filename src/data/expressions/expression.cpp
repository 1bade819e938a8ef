#include "data/expressions/expression.h"

#include "foundation/vlUtils.h"
#include "platform/text/numbers.h"

namespace pq::pqExpressions {
namespace {

[[noreturn]] void FailRead(TExprType type, const Text& wanted) {
  throw EExpression(Format("\"%s\" 不能作为 %s 被读取"_t, TypeName(type), wanted));
}

}  // namespace

const Text& TypeName(TExprType type) {
  switch (type) {
    case TExprType::ttString:
      return "String"_t;
    case TExprType::ttFloat:
      return "Float"_t;
    case TExprType::ttInteger:
      return "Integer"_t;
    default:
      return "Boolean"_t;
  }
}

Text TmrExpression::AsString() const {
  const TExprType type = ExprType();
  if (type == TExprType::ttFloat) return FloatText(AsFloat());
  if (type == TExprType::ttInteger) return IntText(AsInteger());
  if (type == TExprType::ttBoolean) return AsBoolean() ? "TRUE"_t : "FALSE"_t;
  FailRead(type, "字符串[String]"_t);
}

double TmrExpression::AsFloat() const {
  const TExprType type = ExprType();
  if (type == TExprType::ttInteger) return AsInteger();
  if (type == TExprType::ttBoolean) return AsBoolean() ? 1 : 0;
  FailRead(type, "浮点型[Float]"_t);
}

int32_t TmrExpression::AsInteger() const {
  const TExprType type = ExprType();
  if (type == TExprType::ttBoolean) return AsBoolean() ? 1 : 0;
  FailRead(type, "整型数[Integer]"_t);
}

bool TmrExpression::AsBoolean() const {
  const TExprType type = ExprType();
  if (type == TExprType::ttString) return vlUtils::StrToBoolean(AsString());
  // Only the low byte counts: 256 is false.
  if (type == TExprType::ttInteger) return (AsInteger() & 0xFF) != 0;
  FailRead(type, "逻辑型[boolean]"_t);
}

}  // namespace pq::pqExpressions
