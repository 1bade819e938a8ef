// The tables of text fields that the readers fill, and the names of their fields.
#pragma once

#include "platform/table/table.h"

namespace pq::pqDataReader {

inline constexpr size_t kMaxColumns = 5000;
inline constexpr int kMaxFieldSize = 64 << 20;

// Puts "_" for each character that has a meaning in the field references of cells.
Text ReplaceInvalidFieldChars(const Text& text);
// The name for a new field of `table`: at most 29 bytes, and a number when it is taken.
Text MakeUniqueFieldName(const table::Table& table, const Text& caption);

// Throws beyond kMaxColumns.
void CheckColumnCount(size_t count);

// A short document can describe a huge table, by many columns times many empty rows or by a long
// replacement text. This throws before the table exhausts the host's memory.
class TableBuilder {
 public:
  // Returns its index. A size of 0 means no limit.
  int AddField(const Text& name, int size);
  void AppendRow();
  // Room for `count` rows, as far as the limit lets them come.
  void ReserveRows(size_t count);
  // In the last row.
  void Set(int field, Text value);

  const table::Table& Table() const { return table_; }
  table::Table Take() { return std::move(table_); }

 private:
  void Spend(size_t bytes);

  table::Table table_;
  size_t spent_ = 0;
};

}  // namespace pq::pqDataReader
