#include "engine/data/detailSort.h"

#include "engine/data/sortText.h"
#include "foundation/vlUtils.h"
#include "output/export/exportValues.h"

namespace pq::pqEngine {
namespace {

constexpr int kExactDigits = 15;

// Nothing for a code that a float would alter: one with a leading zero, or as long as the number
// of an identity card.
std::optional<double> SortNumber(const Text& value) {
  const Text text = pqOutput::CleanCellText(value).Replaced("\r\n"_t, {});
  const auto digits = std::ranges::count_if(text.Before('.').Gbk(),
                                            [](char byte) { return byte >= '0' && byte <= '9'; });
  if (digits > kExactDigits || !vlUtils::IsNumeric(text, vlUtils::LeadingZero::kReject)) {
    return std::nullopt;
  }
  return vlUtils::TextToFloat(text);
}

// The numbers of a text field that holds nothing else, row by row.
std::optional<std::vector<double>> NumbersHeldAsText(const table::Table& data, int field) {
  if (table::KindOf(data.FieldAt(field).type) != table::Kind::kText) return std::nullopt;
  std::vector<double> numbers;
  numbers.reserve(static_cast<size_t>(data.RowCount()));
  for (int row = 0; row < data.RowCount(); ++row) {
    const std::optional<double> number = SortNumber(data.AsText(row, field));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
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
  std::vector<table::Field> fields = data.Fields();
  std::vector<std::optional<std::vector<double>>> numbers(fields.size());
  for (const auto& key : index.keys) {
    const int field = data.FindField(key.fieldName).value();
    if (numbers[field]) continue;
    numbers[field] = NumbersHeldAsText(data, field);
    if (numbers[field]) fields[field].type = table::FieldType::kFloat;
  }
  if (fields == data.Fields()) return std::nullopt;

  table::Table retyped(fields);
  retyped.ReserveRows(data.RowCount());
  for (int row = 0; row < data.RowCount(); ++row) {
    retyped.AppendRow();
    for (int field = 0; field < data.FieldCount(); ++field) {
      if (numbers[field]) {
        retyped.Set(row, field, (*numbers[field])[row]);
      } else {
        retyped.PutHeldBytes(row, field, data.BytesAt(row, field));
      }
    }
  }
  return retyped;
}

}  // namespace pq::pqEngine
