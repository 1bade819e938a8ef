// The columns of JSON detail data: as the document declares them, and as a response expands them.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/readers/formatters.h"

namespace pq::pqDataReader {

// The first field of every detail table.
inline const Text& RowNoFieldName() { return "行号"_t; }

struct DetailColumn {
  Text caption;
  int size = 0;    // Of the field, in bytes.
  Text dataField;  // Where a row holds the value; empty for a column that stays blank.
  std::unique_ptr<TpqDataFormatter> formatter;
  const json::Object* item = nullptr;  // What declared it; null for a dynamic column.
};
using DetailColumns = std::vector<DetailColumn>;

// Where each name of "fields" stands in the rows of a compact response.
class FieldPositions {
 public:
  explicit FieldPositions(const json::List& fields);

  // Ignores case.
  std::optional<size_t> Find(const Text& name) const;

 private:
  std::map<Text, size_t, LessIgnoringCase> positions_;
};

// The bytes for a size that is declared in characters.
int DetailFieldSize(int declaredSize);

// The result borrows from `detailFields`. A leading row-number column is left out, since every
// detail table has one.
DetailColumns ReadDetailColumns(const json::List& detailFields);

// The declared columns that are not dynamic, then one column for each data field of the groups in
// `columnExpands`. Every group is formatted like the declared one.
DetailColumns ExpandDynamicColumns(DetailColumns declared, const json::List& columnExpands,
                                   const FieldPositions& fields, const json::List& fieldSizes);

}  // namespace pq::pqDataReader
