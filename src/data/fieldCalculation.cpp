#include "data/fieldCalculation.h"

#include <cmath>
#include <utility>

#include "foundation/vlUtils.h"
#include "platform/text/commaText.h"
#include "platform/text/numbers.h"

namespace pq::pqClientDB {
namespace {

using namespace pqExpressions;
using enum TExprType;
using table::FieldType;

[[noreturn]] void FailArgument(const TmrExpression& argument, TExprType type) {
  throw Exception(Format("参数值“%s”不能转为“tt%s”类型"_t, argument.AsString(), TypeName(type)));
}

DateTime DateArgument(const TmrParameterList& params, int index) {
  const Text text = params.AsString(index);
  if (const auto date = ParseDate(text)) return *date;
  throw Exception(Format("“%s”不是一个有效的日期值(%s)"_t, text, "格式应为 yyyy-mm-dd"_t));
}

DateTime TimeArgument(const TmrParameterList& params, int index) {
  const Text text = params.AsString(index);
  if (const auto time = ParseTime(text)) return *time;
  throw Exception(Format("“%s”不是一个有效的时间值(%s)"_t, text, "格式应为 hh:nn:ss"_t));
}

template <class Unit>
ExpressionPtr WholeUnitsBetween(DateTime first, DateTime second) {
  const auto units = std::chrono::floor<Unit>(std::chrono::abs(second - first));
  return TmrIntegerLiteral::Create(static_cast<int32_t>(units.count()));
}

ExpressionPtr IncDay(const TmrParameterList& params) {
  // The days may come from a text field, so it is their text that must be a number.
  TpqClientDataSet::CheckParams(params, {ttString, ttString});
  const Text daysText = params.AsString(1);
  if (!vlUtils::IsNumeric(daysText)) FailArgument(params.Param(1), ttInteger);
  const DateTime date = DateArgument(params, 0);

  using Days = std::chrono::duration<double, std::chrono::days::period>;
  const Days days(std::trunc(vlUtils::TextToFloat(daysText, 0)));
  if (days < *MakeDate(1, 1, 1) - date || days > *MakeDate(9999, 12, 31) - date) {
    throw Exception("日期超出范围"_t);
  }
  return TmrStringLiteral::Create(DateText(date + std::chrono::round<std::chrono::days>(days)));
}

ExpressionPtr DaysBetween(const TmrParameterList& params) {
  TpqClientDataSet::CheckParams(params, {ttString, ttString});
  const DateTime first = DateArgument(params, 0);
  return WholeUnitsBetween<std::chrono::days>(first, DateArgument(params, 1));
}

ExpressionPtr IncMinute(const TmrParameterList& params) {
  TpqClientDataSet::CheckParams(params, {ttString, ttInteger});
  const DateTime time = TimeArgument(params, 0);
  return TmrStringLiteral::Create(TimeText(time + std::chrono::minutes(params.AsInteger(1))));
}

ExpressionPtr MinutesBetween(const TmrParameterList& params) {
  TpqClientDataSet::CheckParams(params, {ttString, ttString});
  const DateTime first = TimeArgument(params, 0);
  return WholeUnitsBetween<std::chrono::minutes>(first, TimeArgument(params, 1));
}

ExpressionPtr StrToFloat(const TmrParameterList& params) {
  TpqClientDataSet::CheckParams(params, {ttString});
  return TmrFloatLiteral::Create(vlUtils::TextToFloat(params.AsString(0), 0));
}

Text CallText(const Text& name, const TmrParameterList& params) {
  TextList arguments;
  for (int i = 0; i < params.Count(); ++i) {
    try {
      arguments.push_back(Quoted(params.AsString(i), '\''));
    } catch (const std::exception& error) {
      arguments.push_back(Format("出错“%s”"_t, MessageOf(error)));
    }
  }
  return name + '(' + Join(arguments, ", "_t) + ')';
}

table::Value DefaultValue(FieldType type) {
  if (type == FieldType::kInteger || type == FieldType::kFloat) return int64_t{0};
  return Text();
}

table::Value ReadAs(const TmrExpression& tree, FieldType type) {
  if (type == FieldType::kInteger) return int64_t{tree.AsInteger()};
  if (type == FieldType::kFloat) return tree.AsFloat();
  if (type == FieldType::kBoolean) return tree.AsBoolean();
  const Text text = tree.AsString();
  // COPY counts bytes, and so may leave the first half of a character at the end.
  if (vlUtils::EndsInHalfChar(text)) return text.Left(text.Size() - 1);
  const bool isNoNumber =
      SameText(text, "INF"_t) || SameText(text, "NAN"_t) || SameText(text, "-NAN"_t);
  return isNoNumber ? Text() : text;
}

// The language's integers have 32 bits; a larger one keeps its value as a float.
ExpressionPtr IntegerLiteral(int64_t value) {
  if (std::in_range<int32_t>(value)) return TmrIntegerLiteral::Create(static_cast<int32_t>(value));
  return TmrFloatLiteral::Create(static_cast<double>(value));
}

}  // namespace

void TpqClientDataSet::CheckParams(const TmrParameterList& params,
                                   std::initializer_list<TExprType> types) {
  if (params.Count() != std::ssize(types)) {
    throw Exception(
        Format("传入的参数个数 %d 不对，应该是 %d 才对"_t, params.Count(), types.size()));
  }
  int index = 0;
  for (const TExprType type : types) {
    const TmrExpression& argument = params.Param(index++);
    if (!argument.CanReadAs(type)) FailArgument(argument, type);
  }
}

table::Value FieldCalculation::Calculate(RecordTree& tree) const {
  const FieldType type = field_.field.type;
  try {
    const TmrExpression* const root = tree.Build(
        [this](const Text& name, Params params) { return ResolveIdentifier(name, params); },
        [this](const Text& name) { return StoredFloat(name); });
    return root ? ReadAs(*root, type) : DefaultValue(type);
  } catch (const EMathError&) {
    return DefaultValue(type);
  }
}

ExpressionPtr FieldCalculation::ResolveIdentifier(const Text& name, const Params& params) const {
  // A name found before is no function, and stands for the same field.
  if (const auto known = names_ && params.IsEmpty() ? names_->Find(name) : std::nullopt) {
    return FieldValue(dataSet_, row_, *known);
  }
  try {
    if (Node result = CallFunction(name, params)) return result;
  } catch (const std::exception& cause) {
    throw Exception(Format("计算“%s”时出错，%s"_t, CallText(name, params), MessageOf(cause)));
  }
  if (!params.IsEmpty()) {
    throw EExpression(Format("AIdentifier %s does not require parameters"_t, name));
  }
  const int field = FieldNamed(dataSet_, name);
  if (names_) names_->Add(name, field);
  return FieldValue(dataSet_, row_, field);
}

std::optional<double> FieldCalculation::StoredFloat(const Text& name) const {
  if (field_.field.type != FieldType::kFloat || !names_ || row_ < 0) return std::nullopt;
  const std::optional<int> field = names_->Find(name);
  if (!field || *field >= dataSet_.Data().FieldCount() ||
      table::KindOf(dataSet_.FieldAt(*field).type) != table::Kind::kText) {
    return std::nullopt;
  }
  // As TextLiteral reads the field's text for a float.
  return vlUtils::TextToFloat(dataSet_.BytesAt(row_, *field).value_or(ByteView()), 0);
}

ExpressionPtr FieldCalculation::CallFunction(const Text& name, const Params& params) const {
  if (SameText(name, "IncDay"_t)) return IncDay(params);
  if (SameText(name, "DaysBetween"_t)) return DaysBetween(params);
  if (SameText(name, "IncMinute"_t)) return IncMinute(params);
  if (SameText(name, "MinutesBetween"_t)) return MinutesBetween(params);
  if (SameText(name, "Detail"_t)) return Detail(params);
  if (SameText(name, "Master"_t)) return Master(params);
  if (SameText(name, "StrToFloat"_t)) return StrToFloat(params);
  return nullptr;
}

ExpressionPtr FieldCalculation::Detail(const Params& params) const {
  TpqClientDataSet::CheckParams(params, {ttString});
  return GetFieldValue(dataSet_, row_, params.AsString(0));
}

ExpressionPtr FieldCalculation::Master(const Params& params) const {
  TpqClientDataSet::CheckParams(params, {ttString});
  if (master_ == nullptr) throw Exception("没有主表数据"_t);
  return GetFieldValue(*master_, master_->RecNo() - 1, params.AsString(0));
}

ExpressionPtr FieldCalculation::GetFieldValue(const TpqClientDataSet& dataSet, int row,
                                              const Text& name) const {
  return FieldValue(dataSet, row, FieldNamed(dataSet, name));
}

int FieldCalculation::FieldNamed(const TpqClientDataSet& dataSet, const Text& name) const {
  const auto field = dataSet.FindField(name);
  if (!field) {
    throw Exception(Format("表达式 %s 计算出错，不能使用不存在的字段 %s"_t, field_.text, name));
  }
  return *field;
}

ExpressionPtr FieldCalculation::FieldValue(const TpqClientDataSet& dataSet, int row,
                                           int field) const {
  const FieldType type = dataSet.FieldAt(field).type;
  const bool hasRow = row >= 0;
  const auto text = [&] { return hasRow ? dataSet.AsText(row, field) : Text(); };
  switch (table::KindOf(type)) {
    case table::Kind::kText:
    case table::Kind::kDateTime:
      return TextLiteral(text());
    case table::Kind::kInteger:
      return IntegerLiteral(hasRow ? dataSet.AsInteger(row, field) : 0);
    case table::Kind::kFloat: {
      // As its text reads back, so that an expression sees the 15 digits that the user sees.
      const double value = hasRow ? dataSet.AsFloat(row, field) : 0;
      return TmrFloatLiteral::Create(std::isfinite(value) ? FifteenDigitValue(value) : 0);
    }
    case table::Kind::kBoolean:
      return TmrBooleanLiteral::Create(hasRow && dataSet.AsBoolean(row, field));
    default:
      throw Exception(Format("GetFieldValue 中不支持 %s 类型表达式字段"_t, table::TypeName(type)));
  }
}

// Most data arrive as text, numbers included; the type of the result says which is meant.
ExpressionPtr FieldCalculation::TextLiteral(Text text) const {
  const FieldType type = field_.field.type;
  if (type == FieldType::kFloat || (type != FieldType::kString && vlUtils::IsNumeric(text))) {
    return TmrFloatLiteral::Create(vlUtils::TextToFloat(text, 0));
  }
  return TmrStringLiteral::Create(std::move(text));
}

}  // namespace pq::pqClientDB
