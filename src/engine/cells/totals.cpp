/*
 * Answers the sum of a run of rows as the difference of two prefix sums, which are kept per field
 * and extended just as far as the furthest row asked for. Integer fields have their own exact
 * path; other fields go through ExactSum, from the stored digits where possible and otherwise from
 * a double.
 */
#include "engine/cells/totals.h"

#include <limits>

#include "engine/cells/valueFormat.h"
#include "engine/errors.h"
#include "foundation/vlUtils.h"
#include "platform/core/shortcuts.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

// 12.5 for "12.5公斤", 1E-7 for "1E-7".
double LeadingNumber(const Text& value) {
  const Text text = value.Trimmed();
  const std::string_view bytes = text.Gbk();
  // The search gives npos when the whole text matches, hence the limit to its size.
  size_t end = std::min(bytes.find_first_not_of("0123456789,-."), bytes.size());
  end += ExponentLength(bytes.substr(end));
  return vlUtils::NumberOfText(text.Left(end)).value_or(0);
}

}  // namespace

Total Totals::Sum(int field, Range rows) {
  // Returns before the field's type is looked at, so an empty run gives 0 even for a type that
  // otherwise throws.
  if (rows.IsEmpty()) return {};
  Assert(rows.first >= firstRow_);
  if (table::KindOf(detail_.FieldAt(field).type) == table::Kind::kInteger) {
    return IntegerSum(field, rows);
  }
  // A new list starts with one element, the sum of no rows, so back() below is always valid.
  std::vector<ExactSum>& sums = prefixSums_.try_emplace(field, 1).first->second;
  const bool isWritten = IsWrittenText(field);
  // Resumes at the first row not yet summed: with firstRow_ 10 and 4 sums, rows 10 to 12 are in
  // and row 13 is next.
  for (int row = firstRow_ + static_cast<int>(sums.size()) - 1; row < rows.end; ++row) {
    ExactSum sum = sums.back();
    // A refused written value has left sum untouched, so adding RowValue does not count the row
    // twice. As sum is a copy, an exception here leaves the stored prefixes whole.
    if (!isWritten || !AddWrittenValue(sum, row, field)) sum += RowValue(row, field);
    sums.push_back(sum);
  }
  // With firstRow_ 10, rows 12 to 14 are sums[5] - sums[2].
  return {(sums[rows.end - firstRow_] - sums[rows.first - firstRow_]).Value()};
}

// Through a double, a sum of 19 digits would be rounded to 17.
Total Totals::IntegerSum(int field, Range rows) {
  std::vector<Integer>& sums = integerPrefixSums_.try_emplace(field, 1).first->second;
  for (int row = firstRow_ + static_cast<int>(sums.size()) - 1; row < rows.end; ++row) {
    sums.push_back(sums.back() + detail_.AsInteger(row, field));
  }
  const Integer sum = sums[rows.end - firstRow_] - sums[rows.first - firstRow_];
  // The check is on the requested run alone; the prefixes themselves may pass 64 bits without
  // harm.
  if (sum < std::numeric_limits<int64_t>::min() || sum > std::numeric_limits<int64_t>::max()) {
    throw EPrepareError(
        Format("[%s] 字段的总计值超出了 64 位整数的范围。"_t, detail_.FieldAt(field).name));
  }
  return {static_cast<double>(sum), static_cast<int64_t>(sum)};
}

// A text field's values are mostly plain decimals, whose digits need not be read as a number.
bool Totals::IsWrittenText(int field) const {
  return shortcuts::Enabled() && table::KindOf(detail_.FieldAt(field).type) == table::Kind::kText &&
         ShowsStoredBytes(detail_, field);
}

bool Totals::AddWrittenValue(ExactSum& sum, int row, int field) const {
  const std::optional<PlainDecimal> decimal =
      PlainDecimalIn(detail_.BytesAt(row, field).value_or(""));
  return decimal && sum.AddWritten(*decimal);
}

double Totals::RowValue(int row, int field) const {
  switch (table::KindOf(detail_.FieldAt(field).type)) {
    case table::Kind::kText:
    case table::Kind::kDateTime:
      return LeadingNumber(detail_.AsText(row, field));
    case table::Kind::kInteger:
    case table::Kind::kFloat:
      return detail_.AsFloat(row, field);
    default:
      throw EPrepareError(
          Format("对于求总计值 [%s] 字段的值是不支持的数据类型。"_t, detail_.FieldAt(field).name));
  }
}

}  // namespace pq::pqEngine
