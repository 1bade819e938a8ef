#include "engine/cells/totals.h"

#include "engine/errors.h"
#include "foundation/vlUtils.h"

namespace pq::pqEngine {
namespace {

// 12.5 for "12.5公斤".
double LeadingNumber(const Text& value) {
  const Text text = value.Trimmed();
  return vlUtils::TextToFloat(text.Left(text.Gbk().find_first_not_of("0123456789,-.")));
}

}  // namespace

double Totals::Sum(int field, Range rows) {
  if (rows.IsEmpty()) return 0;
  Assert(rows.first >= firstRow_);
  std::vector<ExactSum>& sums = prefixSums_.try_emplace(field, 1).first->second;
  for (int row = firstRow_ + static_cast<int>(sums.size()) - 1; row < rows.end; ++row) {
    ExactSum sum = sums.back();
    sums.push_back(sum += RowValue(row, field));
  }
  return (sums[rows.end - firstRow_] - sums[rows.first - firstRow_]).Value();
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
