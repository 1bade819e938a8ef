/*
 * The code serves one table to a report as rows and fields, adding fields whose values come from
 * expressions. Reads pass through DataRow, which turns a row of the index order into a row of the
 * data. Reads of an expression field go on to ComputeRow, which evaluates all expressions of that
 * row once and keeps the results in `computed_`. Those results are dropped when the data, the
 * expressions or the master change, and when the master's `revision_` has moved on. Moves go
 * through Position, which raises `revision_`, so a set that has this one as its master computes
 * afresh.
 */
#include "data/pqClientDB.h"

#include "data/fieldCalculation.h"
#include "platform/table/packet.h"

namespace pq::pqClientDB {
namespace {

using table::EDatabaseError;
using table::FieldType;

constexpr int kStringFieldSize = 256;
// Far beyond any real style. Adding and computing them takes time with the square of their number.
constexpr size_t kMaxExpressionFields = 1000;

table::Field CalculatedField(const Text& name, FieldType type) {
  if (type == FieldType::kString) return {name, type, kStringFieldSize};
  if (type == FieldType::kInteger || type == FieldType::kBoolean || type == FieldType::kFloat) {
    return {name, type};
  }
  throw Exception(
      Format("[AddExpressionField] 中不支持 %s 类型表达式字段"_t, table::TypeName(type)));
}

}  // namespace

void TpqClientDataSet::SetData(table::Table data) {
  data_ = std::move(data);
  // Runs after the new data are in place, since the names are compared with the new fields.
  std::erase_if(expressions_, [&](const ExpressionField& e) {
    return data_.FindField(e.field.name).has_value();
  });
  isOpen_ = true;
  computed_.reset();
  ClearIndex();
}

table::Table TpqClientDataSet::TakeData() {
  table::Table data = std::move(data_);
  Clear();
  return data;
}

void TpqClientDataSet::LoadFromFile(const Path& file) { SetData(table::LoadFromFile(file)); }

void TpqClientDataSet::SaveToFile(const Path& file) const { table::SaveToFile(data_, file); }

void TpqClientDataSet::Open() {
  if (isOpen_) return;
  if (data_.FieldCount() == 0) throw EDatabaseError("数据集没有数据"_t);
  isOpen_ = true;
  // The set must already be open here, because a closed one has no records to go to. First
  // computes the expression fields of the first row and may throw, so a failure closes the set
  // again.
  try {
    First();
  } catch (...) {
    Close();
    throw;
  }
}

void TpqClientDataSet::Close() {
  isOpen_ = false;
  computed_.reset();
  Position(0);
}

void TpqClientDataSet::Clear() {
  expressions_.clear();
  // SetData leaves the set open, so Close has to come after it.
  SetData({});
  Close();
}

const table::Field& TpqClientDataSet::FieldAt(int field) const {
  CheckedIndex(field, FieldCount());
  const int dataFields = data_.FieldCount();
  // With 3 data fields, field 4 is the expression field at position 1.
  return field < dataFields ? data_.FieldAt(field) : expressions_[field - dataFields].field;
}

std::optional<int> TpqClientDataSet::FindField(const Text& name) const {
  if (!isOpen_) return std::nullopt;
  if (const auto field = data_.FindField(name)) return field;
  for (int i = 0; i < ExpressionCount(); ++i) {
    if (SameText(expressions_[i].field.name, name)) return data_.FieldCount() + i;
  }
  return std::nullopt;
}

TextList TpqClientDataSet::FieldNames() const {
  TextList names;
  for (int field = 0; field < FieldCount(); ++field) names.push_back(FieldAt(field).name);
  return names;
}

template <class T>
T TpqClientDataSet::Read(int row, int field, T (table::Table::*read)(int, int) const) const {
  if (field < data_.FieldCount()) return (data_.*read)(DataRow(row), field);
  CheckedIndex(field, FieldCount());
  // ComputeRow has to run before `computed_` is read, as it may create or replace what is held
  // there.
  const int computedRow = ComputeRow(row);
  return (computed_->values.*read)(computedRow, field - data_.FieldCount());
}

table::Value TpqClientDataSet::Get(int row, int field) const {
  return Read(row, field, &table::Table::Get);
}

Text TpqClientDataSet::AsText(int row, int field) const {
  if (field < data_.FieldCount()) return data_.AsText(DataRow(row), field);
  CheckedIndex(field, FieldCount());
  const int computedRow = ComputeRow(row);
  const int column = field - data_.FieldCount();
  // The texts lie row after row: with 2 expression fields, computed row 3 and column 1 give index
  // 7.
  const size_t index = static_cast<size_t>(computedRow) * expressions_.size() + column;
  // An expression may read its own row while that is being computed, and so see a null.
  if (index >= computed_->texts.size()) return computed_->values.AsText(computedRow, column);
  std::optional<Text>& text = computed_->texts[index];
  if (!text) text = computed_->values.AsText(computedRow, column);
  return *text;
}

std::optional<ByteView> TpqClientDataSet::BytesAt(int row, int field) const {
  return Read(row, field, &table::Table::BytesAt);
}

int64_t TpqClientDataSet::AsInteger(int row, int field) const {
  return Read(row, field, &table::Table::AsInteger);
}

double TpqClientDataSet::AsFloat(int row, int field) const {
  return Read(row, field, &table::Table::AsFloat);
}

bool TpqClientDataSet::AsBoolean(int row, int field) const {
  return Read(row, field, &table::Table::AsBoolean);
}

void TpqClientDataSet::Next() {
  if (RecNo() < RecordCount()) {
    GotoRecord(RecNo() + 1);
  } else {
    // A closed set also comes here, and its flag stays false.
    pastEnd_ = isOpen_;
  }
}

void TpqClientDataSet::GotoRecord(int recNo) {
  if (recNo < 1 || recNo > RecordCount()) return;
  Position(recNo - 1);
  // The move is already made when this throws, so the set then stands on the new record.
  if (!expressions_.empty()) ComputeRow(row_);
}

void TpqClientDataSet::Position(int row) {
  row_ = row;
  pastEnd_ = false;
  ++revision_;
}

Text TpqClientDataSet::CurrentText(int field) const {
  return RecordCount() == 0 ? Text() : AsText(row_, field);
}

void TpqClientDataSet::SetIndex(Index index) {
  std::vector<table::SortKey> keys;
  for (const Index::Key& key : index.keys) {
    // Only data fields are looked up, so an expression field cannot be a sort key. An unknown name
    // throws before the old order is touched.
    const auto field = data_.FindField(key.fieldName);
    if (!field) throw EDatabaseError(Format("排序字段“%s”不存在"_t, key.fieldName));
    keys.push_back({*field, key.descending});
  }
  order_ = data_.SortedRows(keys);
  index_ = std::move(index);
  Position(0);
}

void TpqClientDataSet::ClearIndex() {
  index_.reset();
  order_ = std::vector<int>();
  Position(0);
}

void TpqClientDataSet::ReapplyIndex() {
  // The rows are still in order: new data are all that changes them, and those clear the index.
  if (index_) Position(0);
}

int TpqClientDataSet::DataRow(int row) const {
  CheckedIndex(row, RecordCount());
  // With `order_` 2, 0, 1, row 0 is data row 2. Computed values are kept by data row, so a new
  // order does not discard them.
  return index_ ? order_[row] : row;
}

void TpqClientDataSet::AddExpressionField(const Text& name, const Text& expression,
                                          FieldType dataType) {
  // All checks work on copies, so a failure leaves the set as it was. A replaced field moves to
  // the end: adding a again to a, b, c gives b, c, a, so a now sees b and c, while b no longer
  // sees a.
  std::vector<ExpressionField> expressions = expressions_;
  std::erase_if(expressions, [&](const ExpressionField& e) { return e.field.name == name; });
  if (expressions.size() == kMaxExpressionFields) {
    throw Exception(Format("自定义字段不能超过%d个"_t, kMaxExpressionFields));
  }
  expressions.push_back(
      {CalculatedField(name, dataType), expression, pqExpressions::ParsedExpression(expression)});

  // A table refuses an empty or repeated name.
  table::Table allFields(data_.Fields());
  for (const ExpressionField& e : expressions) allFields.AddField(e.field);

  expressions_ = std::move(expressions);
  computed_.reset();
  // Sets that have this one as their master must compute again, as their expressions may read the
  // new field.
  ++revision_;
}

void TpqClientDataSet::ClearExpressionFields() {
  if (expressions_.empty()) return;
  expressions_.clear();
  computed_.reset();
  ClearIndex();
}

void TpqClientDataSet::SetMasterDataSet(const TpqClientDataSet* master) {
  Assert(master != this);
  master_ = master;
  // Needed because revisions are counted by each set for itself: another master could have the
  // same number as the one before.
  computed_.reset();
}

// Drops the values of all rows together with the kept trees and names once the master's revision
// differs, say 8 after 7. Moves of this set itself discard nothing.
TpqClientDataSet::Computed& TpqClientDataSet::CurrentComputed() const {
  const uint64_t masterRevision = master_ ? master_->revision_ : 0;
  if (!computed_ || computed_->masterRevision != masterRevision) {
    computed_ = Computed{.masterRevision = masterRevision};
    for (const ExpressionField& e : expressions_) {
      computed_->values.AddField(e.field);
      computed_->trees.emplace_back(e.parsed);
      computed_->names.emplace_back();
    }
  }
  return *computed_;
}

int TpqClientDataSet::ComputeRow(int row) const {
  const int dataRow = DataRow(row);
  Computed& computed = CurrentComputed();
  if (const auto known = computed.rows.find(dataRow); known != computed.rows.end()) {
    return known->second;
  }
  // Entered first, so that an expression which reads this row finds the values so far.
  const int target = computed.values.AppendRow();
  computed.rows.emplace(dataRow, target);
  try {
    for (int i = 0; i < ExpressionCount(); ++i) {
      const FieldCalculation calculation(expressions_[i], *this, row, master_, &computed.names[i]);
      computed.values.Set(target, i, calculation.Calculate(computed.trees[i]));
    }
  } catch (...) {
    // Otherwise the next read would take the half-filled row for a finished one. The row appended
    // to `values` stays there unused, and a new attempt appends another.
    computed.rows.erase(dataRow);
    throw;
  }
  // Makes room for the texts up to this row: target 2 with 3 expression fields needs 9 entries.
  computed.texts.resize((static_cast<size_t>(target) + 1) * expressions_.size());
  return target;
}

}  // namespace pq::pqClientDB
