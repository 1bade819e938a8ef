// The master and detail data of a report: a table with an order, a current record and fields that
// are computed by expressions.
#pragma once

#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/pqExpressions.h"
#include "platform/files/path.h"
#include "platform/table/table.h"

namespace pq::pqClientDB {

// An order of the rows, by data fields; see Table::SortedRows.
struct Index {
  struct Key {
    Text fieldName;
    bool descending = false;
  };

  Text name;
  std::vector<Key> keys;
};

struct ExpressionField {
  table::Field field;
  Text text;
  pqExpressions::ParsedExpression parsed;
};

// The fields of the set that an expression's names have been found to stand for, while the set's
// fields stay as they are.
class NamedFields {
 public:
  std::optional<int> Find(const Text& name) const {
    for (const auto& [known, field] : fields_) {
      if (known == name) return field;
    }
    return std::nullopt;
  }
  void Add(const Text& name, int field) { fields_.emplace_back(name, field); }

 private:
  std::vector<std::pair<Text, int>> fields_;
};

// A `row` counts from 0 in the order of the index, a record number from 1. A `field` counts from 0:
// first the data fields, then the expression fields. A closed set shows no fields and no rows.
// For one thread at a time, even where it is const.
class TpqClientDataSet {
 public:
  TpqClientDataSet() = default;
  TpqClientDataSet(const TpqClientDataSet&) = delete;
  TpqClientDataSet& operator=(const TpqClientDataSet&) = delete;

  // The data fields alone, with the rows in the order in which they came; also while closed.
  const table::Table& Data() const { return data_; }
  // Leaves the set open on its first record and without an index. Expression fields stay, unless
  // the data have a field of the same name, and are not computed yet.
  void SetData(table::Table data);
  // The data fields and rows, moved out; the set is left as Clear leaves it.
  table::Table TakeData();
  // Data packets. After a failure the set, or the file, is as it was.
  void LoadFromFile(const Path& file);
  void SaveToFile(const Path& file) const;

  bool IsOpen() const { return isOpen_; }
  // Opens a closed set on its first record. Throws EDatabaseError when it has no data.
  void Open();
  // The next Open shows the same data again.
  void Close();
  // Closes the set and forgets its data, index and expression fields.
  void Clear();

  int FieldCount() const { return isOpen_ ? data_.FieldCount() + ExpressionCount() : 0; }
  const table::Field& FieldAt(int field) const;
  // Ignores case.
  std::optional<int> FindField(const Text& name) const;
  TextList FieldNames() const;

  // Any value of any row, in constant time and without moving; see Table for the conversions.
  // Reading an expression field throws what computing its row throws.
  int RecordCount() const { return isOpen_ ? data_.RowCount() : 0; }
  table::Value Get(int row, int field) const;
  Text AsText(int row, int field) const;
  // The value as it is stored, without a copy: nothing for a null. Valid while the set is
  // unchanged.
  std::optional<ByteView> BytesAt(int row, int field) const;
  int64_t AsInteger(int row, int field) const;
  double AsFloat(int row, int field) const;
  bool AsBoolean(int row, int field) const;

  // The current record. Each move computes its expression fields and throws their failure.
  // RecNo is 0 in a set without rows. Next on the last record stays there and sets Eof.
  int RecNo() const { return RecordCount() == 0 ? 0 : row_ + 1; }
  bool Eof() const { return pastEnd_ || RecordCount() == 0; }
  void First() { GotoRecord(1); }
  void Next();
  // Does nothing for a number outside 1 to RecordCount.
  void GotoRecord(int recNo);
  // Empty in a set without rows.
  Text CurrentText(int field) const;

  // Each change of the order makes the first row the current one.
  const std::optional<Index>& CurrentIndex() const { return index_; }
  // Throws EDatabaseError when a key names no data field.
  void SetIndex(Index index);
  void ClearIndex();
  void ReapplyIndex();
  // The index in Data() of a row.
  int DataRow(int row) const;

  // Appends a string, integer, Boolean or float field, in place of an expression field of exactly
  // that name. An expression sees the expression fields before it; the others read as null.
  void AddExpressionField(const Text& name, const Text& expression, table::FieldType dataType);
  // When there are any, also clears the index.
  void ClearExpressionFields();
  int ExpressionCount() const { return static_cast<int>(expressions_.size()); }
  // The set whose current record the function Master reads. It must outlive its use here.
  void SetMasterDataSet(const TpqClientDataSet* master);

  // Throws unless there is one argument for each type, and each can be read as its type.
  static void CheckParams(const pqExpressions::TmrParameterList& params,
                          std::initializer_list<pqExpressions::TExprType> types);

 private:
  // The values of the expression fields for the rows asked for since the master last moved.
  struct Computed {
    table::Table values;
    std::unordered_map<int, int> rows;  // From a row of the data to a row of `values`.
    uint64_t masterRevision = 0;
    // For each expression field.
    std::vector<pqExpressions::RecordTree> trees;
    std::vector<NamedFields> names;
    // The texts of `values` by row and field, kept once asked for, since a page reads each twice:
    // to measure it and to show it. Only for the rows whose computing has ended.
    std::vector<std::optional<Text>> texts;
  };

  template <class T>
  T Read(int row, int field, T (table::Table::*read)(int, int) const) const;
  void Position(int row);
  Computed& CurrentComputed() const;
  // Returns the row of the computed values.
  int ComputeRow(int row) const;

  table::Table data_;
  bool isOpen_ = false;
  std::optional<Index> index_;
  std::vector<int> order_;  // Empty without an index.
  int row_ = 0;
  bool pastEnd_ = false;
  // Changes whenever the current record may show other values.
  uint64_t revision_ = 0;

  std::vector<ExpressionField> expressions_;
  const TpqClientDataSet* master_ = nullptr;
  mutable std::optional<Computed> computed_;
};

}  // namespace pq::pqClientDB
