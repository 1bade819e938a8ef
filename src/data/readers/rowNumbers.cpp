/*
 * Works out the label of a row from its position and an optional expression. EvalRowNo puts the
 * number in front of the expression, parses the whole and takes the text of the tree, while
 * ResolveRowNoVariable turns a field name into a literal from the row's JSON values.
 */
#include "data/readers/rowNumbers.h"

#include "data/pqExpressions.h"
#include "data/readers/formatters.h"
#include "platform/text/commaText.h"
#include "platform/text/numbers.h"

namespace pq::pqDataReader {
namespace {

using namespace pqExpressions;

ExpressionPtr ResolveRowNoVariable(const Text& name, const TmrParameterList& params,
                                   const FindRowValue& findValue) {
  if (!params.IsEmpty()) throw EExpression(Format("字段名“%s”后面不能跟参数"_t, name));
  const json::Value* value = findValue(name);
  if (!value) throw EExpression(Format("不能使用不存在的字段“%s”"_t, name));
  if (value->Is(json::Type::kBoolean)) return TmrBooleanLiteral::Create(value->AsBoolean());
  if (value->Is(json::Type::kNumber)) return TmrFloatLiteral::Create(value->AsNumber());
  // Values of the remaining JSON types enter the expression as text.
  return TmrStringLiteral::Create(FormatJSONValue(*value));
}

}  // namespace

Text EvalRowNo(size_t rowIndex, const Text& rowNoExpr, const FindRowValue& findValue) {
  Text number = IntText(static_cast<int64_t>(rowIndex) + 1);
  if (rowNoExpr.IsEmpty()) return number;
  try {
    // Quoting makes the number a string operand: row index 4 with +'号' is parsed as '5'+'号'.
    const ExpressionPtr tree = CreateExpression(
        Quoted(number, '\'') + rowNoExpr, [&](const Text& name, TmrParameterList params) {
          return ResolveRowNoVariable(name, params, findValue);
        });
    return tree ? tree->AsString() : number;
  } catch (const std::exception& error) {
    throw Exception(
        Format("第 %s 行行号表达式“%s”计算失败，%s"_t, number, rowNoExpr, MessageOf(error)));
  }
}

}  // namespace pq::pqDataReader
