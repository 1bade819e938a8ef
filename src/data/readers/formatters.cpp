#include "data/readers/formatters.h"

#include <cmath>

#include "data/readers/jsonMembers.h"
#include "foundation/vlUtils.h"
#include "platform/text/numbers.h"

namespace pq::pqDataReader {
namespace {

using json::Type;

constexpr double kScientificFrom = 9999999999999;
constexpr int kDecimalsOfTinyNumbers = 8;

Variant ToVariant(const json::Value& value) {
  if (value.Is(Type::kNull)) return Variant::Null();
  if (value.Is(Type::kBoolean)) return value.AsBoolean();
  if (value.Is(Type::kNumber)) return value.AsNumber();
  return value.AsString();
}

// 1.5E-6 as 0.0000015.
Text PlainDecimalText(double number) {
  Text text = FloatText(number);
  if (!text.Contains("E-"_t)) return text;
  const Text digits = text.Before('E').Replaced("."_t, {}).Replaced("-"_t, {});
  const int zeros = -ToInt(text.After('E')) - 1;
  return (number < 0 ? "-0."_t : "0."_t) + Text::Repeat('0', zeros) + digits;
}

template <class Formatter>
std::unique_ptr<TpqDataFormatter> MakeNumberFormatter(const json::Object& detailField) {
  const int digits = GetJSONIntegerDef(detailField, "decimalDigits"_t, -1);
  const int scale = GetJSONIntegerDef(detailField, "decimalScale"_t, -1);
  return std::make_unique<Formatter>(digits, scale);
}

}  // namespace

std::unique_ptr<TpqDataFormatter> TpqReplaceTextFormatter::Clone() const {
  return std::make_unique<TpqReplaceTextFormatter>(*this);
}

TpqNumberFormatter::TpqNumberFormatter(int decimalDigits, int decimalScale)
    : decimalDigits_(decimalDigits), decimalScale_(decimalScale) {
  const int decimals = decimalDigits > 0 ? decimalDigits : decimalScale;
  if (decimals > kMaxDecimals) {
    throw Exception(pq::Format("小数位数 %d 过大，不能超过 %d"_t, decimals, kMaxDecimals));
  }
}

Text TpqNumberFormatter::Format(const json::Value& value) const {
  const double number = vlUtils::VarToFloatDef(ToVariant(value));
  if (vlUtils::IsZero(number)) {
    const bool isZeroText = value.Is(Type::kString) && vlUtils::IsNumberText(value.AsString());
    return isZeroText ? "0"_t : value.ToText();
  }
  if (std::abs(number) >= kScientificFrom) return ScientificText(number);
  if (decimalDigits_ > 0) return FixedText(number, decimalDigits_);

  const Text text =
      FloatText(decimalScale_ > 0 ? vlUtils::RoundToDigits(-decimalScale_, number) : number);
  return text.Contains("E-"_t) ? TrimmedFixedText(number, kDecimalsOfTinyNumbers) : text;
}

std::unique_ptr<TpqDataFormatter> TpqNumberFormatter::Clone() const {
  return std::make_unique<TpqNumberFormatter>(*this);
}

Text TpqPercentFormatter::Format(const json::Value& value) const {
  const Text number = TpqNumberFormatter::Format(value);
  return number.IsEmpty() ? number : number + '%';
}

std::unique_ptr<TpqDataFormatter> TpqPercentFormatter::Clone() const {
  return std::make_unique<TpqPercentFormatter>(*this);
}

TpqEnumFormatter::TpqEnumFormatter(const json::Object& itemData) {
  Items items;
  for (size_t i = 0; i < itemData.Size(); ++i) {
    items.try_emplace(itemData.NameAt(i), &itemData.ValueAt(i));
  }
  items_ = std::make_shared<const Items>(std::move(items));
}

Text TpqEnumFormatter::Format(const json::Value& value) const {
  const Text key = value.ToText();
  const auto item = items_->find(key);
  return item == items_->end() ? key : item->second->ToText();
}

std::unique_ptr<TpqDataFormatter> TpqEnumFormatter::Clone() const {
  return std::make_unique<TpqEnumFormatter>(*this);
}

std::unique_ptr<TpqDataFormatter> MakeFormatter(const json::Object& detailField) {
  const Text replaceText = GetJSONStringDef(detailField, "replaceText"_t);
  if (!replaceText.IsEmpty()) return std::make_unique<TpqReplaceTextFormatter>(replaceText);

  const Text columnType = GetJSONStringDef(detailField, "columnType"_t);
  if (columnType == "Number"_t) return MakeNumberFormatter<TpqNumberFormatter>(detailField);
  if (columnType == "Percent"_t) return MakeNumberFormatter<TpqPercentFormatter>(detailField);
  if (columnType == "DropDown"_t) {
    return std::make_unique<TpqEnumFormatter>(GetJSONObject(detailField, "itemData"_t));
  }
  return nullptr;
}

Text FormatJSONValue(const json::Value& value, const TpqDataFormatter* formatter) {
  if (formatter) return formatter->Format(value);
  if (value.Is(Type::kBoolean)) return value.AsBoolean() ? "√"_t : "×"_t;
  if (value.Is(Type::kNumber)) return PlainDecimalText(value.AsNumber());
  return value.ToText();
}

}  // namespace pq::pqDataReader
