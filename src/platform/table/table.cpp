/*
 * Keeps a table by columns: each has one buffer with the bytes of its values, and an offset and
 * size for each row. Set fits a value to its field and appends its bytes to the buffer; Get finds
 * the bytes and builds a value from them again. The fields, the columns and the two name maps
 * share one numbering and must change together. Sorting moves no rows but returns their indexes,
 * from which WithRows can build a new table.
 */
#include "platform/table/table.h"

#include <climits>
#include <compare>
#include <numeric>

#include "platform/core/shortcuts.h"
#include "platform/table/valueBytes.h"

namespace pq::table {
namespace {

// The value as a field of `type` would hold it; zero for null.
template <class T>
T ReadAs(Value value, const Field& field, FieldType type) {
  // The temporary field has the wanted type but the real name, so that an error names the right
  // field. Null and an empty text both come back as null and end as T{}.
  if (!std::holds_alternative<T>(value)) value = Fitted(std::move(value), {field.name, type});
  const T* converted = std::get_if<T>(&value);
  return converted ? *converted : T{};
}

// Most values are such, and Fitted would only move them about.
bool IsFittingText(const Value& value, const Field& field) {
  const Text* const text = std::get_if<Text>(&value);
  // May say no to a text that fits, which only costs a call of Fitted: a size of 0 means no limit,
  // yet just an empty text passes here. For kWideString it compares bytes with characters, which
  // can't let too long a text through.
  return text && KindOf(field.type) == Kind::kText && std::cmp_less_equal(text->Size(), field.size);
}

// The values of a field in a form whose plain order is the sort order.
std::vector<Value> SortValues(const Table& table, int field) {
  // Upper case is made once for each value instead of in each comparison. Binary values are held
  // as Text too but must keep their bytes.
  const bool isText = KindOf(table.FieldAt(field).type) == Kind::kText;
  std::vector<Value> values;
  values.reserve(table.RowCount());
  for (int row = 0; row < table.RowCount(); ++row) {
    Text* text = std::get_if<Text>(&values.emplace_back(table.Get(row, field)));
    if (text != nullptr && isText) *text = text->Upper();
  }
  return values;
}

// As the values' own order, with the two kinds that most sort keys hold compared directly.
std::partial_ordering CompareSortValues(const Value& a, const Value& b) {
  // Null is the first alternative of Value, so its index puts it before everything else.
  if (a.index() != b.index()) return a.index() <=> b.index();
  if (const double* number = std::get_if<double>(&a)) return *number <=> std::get<double>(b);
  if (const Text* text = std::get_if<Text>(&a)) return *text <=> std::get<Text>(b);
  return a <=> b;
}

// Each pass is stable, so the key sorted last weighs most.
void SortKeyByKey(const Table& table, std::span<const SortKey> keys, std::vector<int>& rows) {
  // With keys A and B, the rows are sorted by B and then by A; rows with equal A stay in the order
  // that B gave them.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    const std::vector<Value> values = SortValues(table, key->field);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
      // Descending swaps the operands. Negating the comparison would make equal values count as
      // less than each other, which std::stable_sort doesn't allow.
      return key->descending ? values[b] < values[a] : values[a] < values[b];
    });
  }
}

// One stable pass that takes the keys in turn orders as a stable pass for each key, from the last
// to the first, would.
void SortInOnePass(const Table& table, std::span<const SortKey> keys, std::vector<int>& rows) {
  std::vector<std::vector<Value>> values;
  for (const SortKey& key : keys) values.push_back(SortValues(table, key.field));
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    for (size_t key = 0; key < keys.size(); ++key) {
      const std::partial_ordering order = CompareSortValues(values[key][a], values[key][b]);
      if (order < 0 || order > 0) return keys[key].descending ? order > 0 : order < 0;
    }
    // Equal in all keys: neither row comes first, so the stable sort keeps their order.
    return false;
  });
}

}  // namespace

// The view points into `buffer_`, which the next Put may move. A size of 0 is an empty value, not
// null.
std::optional<ByteView> Table::Column::At(int row) const {
  const Place place = places_[CheckedIndex(row, places_.size())];
  if (place.size == kNullSize) return std::nullopt;
  return ByteView(buffer_.data() + place.offset, place.size);
}

void Table::Column::Put(int row, std::optional<ByteView> bytes) {
  Place& place = places_[CheckedIndex(row, places_.size())];
  if (!bytes) {
    place = {};
    return;
  }
  // New bytes always go to the end. After "abc" is replaced by "de", the buffer holds "abcde" and
  // the place is offset 3, size 2.
  const size_t offset = buffer_.size();
  // Keeps offsets and sizes within 32 bits and below kNullSize, so no real size can read as null.
  // It throws before anything has changed.
  if (offset + bytes->size() >= kNullSize) throw EDatabaseError("字段的数据总量过大"_t);
  buffer_ += *bytes;
  place = {static_cast<uint32_t>(offset), static_cast<uint32_t>(bytes->size())};
}

Table::Table(std::span<const Field> fields) {
  for (const Field& field : fields) AddField(field);
}

std::optional<int> Table::FindField(const Text& name) const {
  // The exact map spares most lookups the ordered search; a name in other case is found by the
  // second map.
  if (const auto exact = fieldsByExactName_.find(name); exact != fieldsByExactName_.end()) {
    return exact->second;
  }
  const auto found = fieldsByName_.find(name);
  if (found == fieldsByName_.end()) return std::nullopt;
  return found->second;
}

int Table::AddField(Field field) {
  if (field.name.IsEmpty()) throw EDatabaseError("字段名不能为空"_t);
  if (FindField(field.name)) throw EDatabaseError(Format("字段名“%s”重复"_t, field.name));
  if (field.size < 0) {
    throw EDatabaseError(Format("字段“%s”的长度 %d 无效"_t, field.name, field.size));
  }
  if (KindOf(field.type) == Kind::kNone) {
    throw EDatabaseError(Format("不支持字段“%s”的类型 %s"_t, field.name, TypeName(field.type)));
  }
  const int index = FieldCount();
  // The rows that exist already get a null in the new column.
  columns_.emplace_back(rowCount_);
  fieldsByName_.emplace(field.name, index);
  fieldsByExactName_.emplace(field.name, index);
  // Comes last because it moves the name away, which both maps still had to copy.
  fields_.push_back(std::move(field));
  return index;
}

int Table::AppendRow() {
  if (fields_.empty()) throw EDatabaseError("没有定义字段，不能添加记录"_t);
  // Row indexes are int, and the count could not grow past this.
  if (rowCount_ == INT_MAX) throw EDatabaseError("记录数过多"_t);
  for (Column& column : columns_) column.AppendNull();
  return rowCount_++;
}

void Table::ReserveRows(int count) {
  // A negative count would turn into a huge size_t.
  for (Column& column : columns_) column.Reserve(std::max(count, 0));
}

bool Table::IsNull(int row, int field) const { return !BytesAt(row, field); }

std::optional<ByteView> Table::BytesAt(int row, int field) const { return ColumnAt(field).At(row); }

Value Table::Get(int row, int field) const {
  const auto bytes = BytesAt(row, field);
  // BytesAt has checked both indexes, so `fields_` needs no check of its own.
  return bytes ? ValueOf(*bytes, KindOf(fields_[field].type)) : Value();
}

Text Table::AsText(int row, int field) const {
  const FieldType type = FieldAt(field).type;
  // Values of varying size are their own text, so their bytes serve directly, without a Value
  // between. Null gives an empty text either way.
  if (FixedSize(KindOf(type))) return ValueText(Get(row, field), type);
  return Text::FromGbk(BytesAt(row, field).value_or(ByteView()));
}

int64_t Table::AsInteger(int row, int field) const {
  // A text "12.0" reads as 12, while a float of 12.5 throws EConvertError.
  return ReadAs<int64_t>(Get(row, field), FieldAt(field), FieldType::kLargeint);
}

double Table::AsFloat(int row, int field) const {
  return ReadAs<double>(Get(row, field), FieldAt(field), FieldType::kFloat);
}

bool Table::AsBoolean(int row, int field) const {
  return ReadAs<bool>(Get(row, field), FieldAt(field), FieldType::kBoolean);
}

void Table::Set(int row, int field, Value value) {
  const Field& target = FieldAt(field);
  if (!IsFittingText(value, target)) value = Fitted(std::move(value), target);
  // FieldAt has checked the field, and Put checks the row. The bytes are a view into `value`,
  // which Put copies before it goes away.
  columns_[field].Put(row, BytesOf(value));
}

void Table::ReplaceField(int field, const Field& replacement, std::span<const Value> values) {
  if (std::ssize(values) != rowCount_) throw EListError("字段的值与记录数不符"_t);
  Field target = replacement;
  // The name maps are not touched here, so the old name must stay.
  target.name = FieldAt(field).name;
  // Filled apart from the table, so that a value which Fitted refuses halfway leaves the old
  // column whole. It also drops the room of replaced values.
  Column column(rowCount_);
  for (int row = 0; row < rowCount_; ++row) {
    const Value& value = values[row];
    column.Put(row, BytesOf(IsFittingText(value, target) ? value : Fitted(value, target)));
  }
  fields_[field] = std::move(target);
  columns_[field] = std::move(column);
}

void Table::PutHeldBytes(int row, int field, std::optional<ByteView> bytes) {
  // Only the indexes are checked. Bytes of a wrong size for the field's kind would mislead a later
  // Get.
  columns_[CheckedIndex(field, columns_.size())].Put(row, bytes);
}

std::vector<int> Table::SortedRows(std::span<const SortKey> keys) const {
  std::vector<int> rows(rowCount_);
  std::iota(rows.begin(), rows.end(), 0);
  // Both ways give the same order; without keys, that is the order of the table.
  if (shortcuts::Enabled()) {
    SortInOnePass(*this, keys, rows);
  } else {
    SortKeyByKey(*this, keys, rows);
  }
  return rows;
}

Table Table::WithRows(std::span<const int> rows) const {
  Table result(fields_);
  result.ReserveRows(static_cast<int>(rows.size()));
  // The indexes may repeat and come in any order, as from SortedRows. Only bytes in use are
  // copied, not those of replaced values.
  for (const int source : rows) {
    const int row = result.AppendRow();
    for (size_t field = 0; field < columns_.size(); ++field) {
      result.columns_[field].Put(row, columns_[field].At(source));
    }
  }
  return result;
}

bool operator==(const Table& left, const Table& right) {
  if (left.fields_ != right.fields_ || left.rowCount_ != right.rowCount_) return false;
  for (size_t field = 0; field < left.columns_.size(); ++field) {
    for (int row = 0; row < left.rowCount_; ++row) {
      // Compares value by value, since equal tables may have different buffers after different
      // changes. Null and empty differ.
      if (left.columns_[field].At(row) != right.columns_[field].At(row)) return false;
    }
  }
  return true;
}

}  // namespace pq::table
