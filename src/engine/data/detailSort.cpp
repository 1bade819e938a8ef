#include "engine/data/detailSort.h"

#include <charconv>

#include "engine/data/sortText.h"
#include "foundation/vlUtils.h"
#include "output/export/exportValues.h"
#include "platform/core/shortcuts.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

constexpr int kExactDigits = 15;
// What IsNumeric takes as a number at most.
constexpr size_t kLongestNumber = 100;

// The number of a plain decimal that every check of SortNumber passes as it stands: at most 15
// whole digits, and no longer than IsNumeric takes.
std::optional<double> PlainSortNumber(std::string_view text) {
  const std::optional<PlainDecimal> plain = PlainDecimalIn(text);
  if (!plain || plain->whole.size() > kExactDigits || text.size() > kLongestNumber) return {};
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Nothing for a text that a float would alter: a code with a leading zero or as long as the number
// of an identity card, or a number with an exponent, which a float would write otherwise.
// `readsPlainDecimals` takes plain decimals straight.
std::optional<double> SortNumber(const Text& value, bool readsPlainDecimals) {
  if (readsPlainDecimals) {
    if (const std::optional<double> number = PlainSortNumber(value.Gbk())) return number;
  }
  const Text text = pqOutput::CleanCellText(value).Replaced("\r\n"_t, {});
  const auto digits = std::ranges::count_if(text.Before('.').Gbk(),
                                            [](char byte) { return byte >= '0' && byte <= '9'; });
  if (digits > kExactDigits || pqOutput::HasExponent(text) ||
      !vlUtils::IsNumeric(text, vlUtils::LeadingZero::kReject)) {
    return std::nullopt;
  }
  return vlUtils::TextToFloat(text);
}

// The numbers of a text field that holds nothing else, row by row.
std::optional<std::vector<table::Value>> NumbersHeldAsText(const table::Table& data, int field) {
  if (table::KindOf(data.FieldAt(field).type) != table::Kind::kText) return std::nullopt;
  std::vector<table::Value> numbers;
  numbers.reserve(static_cast<size_t>(data.RowCount()));
  const bool readsPlainDecimals = shortcuts::Enabled();
  for (int row = 0; row < data.RowCount(); ++row) {
    const std::optional<double> number = SortNumber(data.AsText(row, field), readsPlainDecimals);
    if (!number) return std::nullopt;
    numbers.emplace_back(*number);
  }
  return numbers;
}

}  // namespace

pqClientDB::Index DetailSortIndex(const Text& sortText, const table::Table& data) {
  pqClientDB::Index index{"DetailSortIndex"_t, ParseSortText(sortText.Replaced("#"_t, {}))};
  for (const SortKey& key : index.keys) {
    if (!data.FindField(key.fieldName)) {
      throw Exception(Format(
          "明细排序字段“%s”已不存在，请先到 自定义编辑 -> 报表属性设置 -> 明细排序 中删除该字段"_t,
          key.fieldName));
    }
  }
  return index;
}

std::optional<table::Table> RetypeNumericFields(const table::Table& data,
                                                const pqClientDB::Index& index) {
  std::optional<table::Table> retyped;
  for (const auto& key : index.keys) {
    const int field = data.FindField(key.fieldName).value();
    if (retyped && retyped->FieldAt(field).type == table::FieldType::kFloat) continue;
    const std::optional<std::vector<table::Value>> numbers = NumbersHeldAsText(data, field);
    if (!numbers) continue;
    // The other columns are copied whole.
    if (!retyped) retyped = data;
    table::Field asFloat = data.FieldAt(field);
    asFloat.type = table::FieldType::kFloat;
    retyped->ReplaceField(field, asFloat, *numbers);
  }
  return retyped;
}

}  // namespace pq::pqEngine
