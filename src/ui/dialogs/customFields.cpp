#include "ui/dialogs/customFields.h"

#include "data/pqExpressions.h"
#include "platform/core/exception.h"
#include "platform/text/format.h"

namespace pq::fuDefineExpression {
namespace {

using enum Refusal::Kind;

bool BeginsLikeAName(const Text& name) {
  const auto first = static_cast<unsigned char>(name.Upper()[0]);
  return (first >= 'A' && first <= 'Z') || first == '_' || first >= 0x80;
}

std::optional<Refusal> CheckSyntax(const Text& expression) {
  using namespace pqExpressions;
  try {
    // No row is at hand, so every name stands for some integer.
    CreateExpression(expression,
                     [](const Text&, TmrParameterList) { return TmrIntegerLiteral::Create(9); });
    return std::nullopt;
  } catch (const std::exception& error) {
    return Refusal{kSyntax, "表达式语法错："_t + MessageOf(error)};
  }
}

}  // namespace

std::optional<Refusal> ValidateField(const pqModel::TExpressInfo& field, const TextList& dataFields,
                                     std::span<const pqModel::TExpressInfo> others) {
  // A dataset does not tell names apart by their case.
  const auto isItsName = [&](const Text& name) { return SameText(name, field.Name); };

  if (field.Name.IsEmpty()) return Refusal{kName, "字段名称不能为空！请输入"_t};
  if (!BeginsLikeAName(field.Name)) return Refusal{kName, "字段名称请用字母或汉字开头"_t};
  if (field.Expression.Trimmed().IsEmpty()) return Refusal{kOther, "表达式内容不能为空！请输入"_t};
  if (std::ranges::any_of(dataFields, isItsName)) {
    return Refusal{kName, Format("字段“%s”已存在，不能用于表达式字段名"_t, field.Name)};
  }
  if (auto refusal = CheckSyntax(field.Expression)) return refusal;
  if (field.DataType == 0) return Refusal{kOther, "请选择字段类型"_t};
  if (std::ranges::any_of(others, isItsName, &pqModel::TExpressInfo::Name)) {
    return Refusal{kOther, "相同名称的字段名已存在！"_t};
  }
  return std::nullopt;
}

}  // namespace pq::fuDefineExpression
