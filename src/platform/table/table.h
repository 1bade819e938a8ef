// A table in memory: typed fields, and rows whose values may be null.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/exception.h"
#include "platform/table/field.h"

namespace pq::table {

// A field or row that a table cannot take, or a packet that holds no table.
PQ_EXCEPTION(EDatabaseError, Exception);

struct SortKey {
  int field = 0;
  bool descending = false;
};

// A plain value without a cursor. Rows and fields count from 0 and are reached in constant time;
// an index outside the table throws EListError. A failed change leaves the table as it was.
class Table {
 public:
  Table() = default;
  explicit Table(std::span<const Field> fields);

  const std::vector<Field>& Fields() const { return fields_; }
  const Field& FieldAt(int field) const { return fields_[CheckedIndex(field, fields_.size())]; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // Ignores case.
  std::optional<int> FindField(const Text& name) const;
  // Returns the index of the new field, which is null in all rows. Throws EDatabaseError for an
  // empty or repeated name, a negative size and an unknown type.
  int AddField(Field field);

  int RowCount() const { return rowCount_; }
  // Returns the index of the new row, which is all null. A table without fields takes no rows.
  int AppendRow();
  void ReserveRows(int count);

  bool IsNull(int row, int field) const;
  Value Get(int row, int field) const;
  // The value as it is held; nothing for null. Valid until the table changes.
  std::optional<ByteView> BytesAt(int row, int field) const;
  // See ValueText.
  Text AsText(int row, int field) const;
  // Null reads as 0 or false. A value of another kind is converted as by Fitted.
  int64_t AsInteger(int row, int field) const;
  double AsFloat(int row, int field) const;
  bool AsBoolean(int row, int field) const;

  // Takes a Text for a field of any type; see Fitted. The room of a replaced value is not reused.
  void Set(int row, int field, Value value);
  // Gives field `field` the type and size of `replacement` and these values, one for each row, as
  // Set takes them. The name stays.
  void ReplaceField(int field, const Field& replacement, std::span<const Value> values);
  // Takes `bytes` as BytesAt gave them in a table with the same fields, unchecked.
  void PutHeldBytes(int row, int field, std::optional<ByteView> bytes);

  // The indexes of all rows, ordered by `keys`; rows with equal keys keep their order. Null is the
  // least value, and texts compare by their bytes, ignoring case.
  std::vector<int> SortedRows(std::span<const SortKey> keys) const;
  // A table with the same fields and copies of these rows.
  Table WithRows(std::span<const int> rows) const;

  friend bool operator==(const Table& left, const Table& right);

 private:
  // The values of one field, end to end in one buffer.
  class Column {
   public:
    explicit Column(size_t rowCount) : places_(rowCount) {}

    void Reserve(size_t rowCount) { places_.reserve(rowCount); }
    void AppendNull() { places_.emplace_back(); }
    std::optional<ByteView> At(int row) const;
    void Put(int row, std::optional<ByteView> bytes);

   private:
    static constexpr uint32_t kNullSize = UINT32_MAX;
    struct Place {
      uint32_t offset = 0;
      uint32_t size = kNullSize;
    };

    std::vector<Place> places_;
    Bytes buffer_;
  };

  const Column& ColumnAt(int field) const { return columns_[CheckedIndex(field, columns_.size())]; }

  std::vector<Field> fields_;
  std::map<Text, int, LessIgnoringCase> fieldsByName_;
  // The same, as written: most names are asked for so, and no two names differ only in case.
  std::unordered_map<Text, int> fieldsByExactName_;
  std::vector<Column> columns_;
  int rowCount_ = 0;
};

}  // namespace pq::table
