#include "data/readers/detailRows.h"

#include "data/readers/jsonMembers.h"
#include "data/readers/rowNumbers.h"
#include "data/readers/tableBuilder.h"
#include "platform/core/shortcuts.h"

namespace pq::pqDataReader {
namespace {

using json::Type;

constexpr int kCompactDataType = 1;
constexpr int kRowNoField = 0;
constexpr int kRowNoFieldSize = 20;

TableBuilder StartTable(const DetailColumns& columns) {
  TableBuilder builder;
  builder.AddField(RowNoFieldName(), kRowNoFieldSize);
  for (const DetailColumn& column : columns) {
    builder.AddField(MakeUniqueFieldName(builder.Table(), column.caption), column.size);
  }
  return builder;
}

// `valueOf` gives the value for the column of an index, or null to leave its field null.
void AppendRow(TableBuilder& builder, const DetailColumns& columns, const auto& valueOf) {
  builder.AppendRow();
  for (size_t i = 0; i < columns.size(); ++i) {
    const json::Value* value = columns[i].dataField.IsEmpty() ? nullptr : valueOf(i);
    if (!value) continue;
    builder.Set(static_cast<int>(i) + 1, FormatJSONValue(*value, columns[i].formatter.get()));
  }
}

// The rows of the tree, or those that were left in the text instead.
class Rows {
 public:
  Rows(const json::List& inTree, const std::optional<json::ListInText>& inText)
      : inTree_(inTree), inText_(inText) {}

  size_t Size() const { return inText_ ? inText_->Size() : inTree_.size(); }

  // Calls `each` with the index and the value of every row.
  void ForEach(const std::function<void(size_t, const json::Value&)>& each) const {
    if (!inText_) {
      for (size_t i = 0; i < inTree_.size(); ++i) each(i, inTree_[i]);
      return;
    }
    size_t index = 0;
    inText_->ForEach([&](const json::Value& row) { each(index++, row); });
  }

  // Null where the rows are in the tree.
  const json::ListInText* InText() const { return inText_ ? &*inText_ : nullptr; }

 private:
  const json::List& inTree_;
  const std::optional<json::ListInText>& inText_;
};

// Finds members as json::Object::Find does. Rows read alike share their names, so where a row has
// the names of the one before, each member stands where it stood there.
class MemberFinder {
 public:
  explicit MemberFinder(TextList names) : names_(std::move(names)), places_(names_.size()) {}

  // The row's first member of the name at `index`, or null.
  const json::Value* Find(const json::Object& row, size_t index) {
    if (!shortcuts::Enabled()) return row.Find(names_[index]);
    if (!(row.Names() == rowNames_)) Learn(row);
    return places_[index] ? &row.ValueAt(*places_[index]) : nullptr;
  }

 private:
  void Learn(const json::Object& row) {
    rowNames_ = row.Names();
    for (size_t i = 0; i < names_.size(); ++i) {
      places_[i].reset();
      for (size_t place = 0; place < row.Size() && !places_[i]; ++place) {
        if (row.NameAt(place) == names_[i]) places_[i] = place;
      }
    }
  }

  const TextList names_;
  // Holds the names of the rows that `places_` are for, so that no other list takes their place.
  json::SharedNames rowNames_;
  std::vector<std::optional<size_t>> places_;
};

// The data field of each column, then the name of a row's own number.
TextList NamesToFind(const DetailColumns& columns) {
  TextList names;
  for (const DetailColumn& column : columns) names.push_back(column.dataField);
  names.push_back(RowNoFieldName());
  return names;
}

// `valueOf(i)` gives the row's member of the name at `i` of NamesToFind, or null. The whole row is
// needed only for an expression of row numbers.
void AppendRowObject(TableBuilder& builder, const DetailLayout& layout, size_t rowIndex,
                     const auto& valueOf, const json::Object* row) {
  AppendRow(builder, layout.columns, valueOf);
  const auto findVariable = [&](const Text& name) {
    const json::Value* member = row->Find(name.Lower());
    return member ? member : row->Find(name);
  };
  const json::Value* ownNumber = valueOf(layout.columns.size());
  builder.Set(kRowNoField, ownNumber ? ownNumber->ToText()
                                     : EvalRowNo(rowIndex, layout.rowNoExpr, findVariable));
}

table::Table ReadRowObjects(const Rows& rows, const DetailLayout& layout) {
  TableBuilder builder = StartTable(layout.columns);
  builder.ReserveRows(rows.Size());
  const TextList names = NamesToFind(layout.columns);
  if (const json::ListInText* inText = rows.InText(); inText && layout.rowNoExpr.IsEmpty()) {
    // Rows left in the text are read member by member into the table, without a tree of them.
    size_t rowIndex = 0;
    inText->ForEachPicking(names, [&](const json::PickedElement& element) {
      if (element.whole) {
        element.whole->AsObject();  // Throws, as for a row in the tree.
        Assert(false);
      }
      AppendRowObject(
          builder, layout, rowIndex++, [&](size_t i) { return element.members[i]; }, nullptr);
    });
    return builder.Take();
  }
  MemberFinder finder(names);
  rows.ForEach([&](size_t rowIndex, const json::Value& value) {
    const json::Object& row = value.AsObject();
    AppendRowObject(
        builder, layout, rowIndex, [&](size_t i) { return finder.Find(row, i); }, &row);
  });
  return builder.Take();
}

const json::Value* ElementAt(const json::List& row, std::optional<size_t> position) {
  return position ? &row[CheckedIndex(*position, row.size())] : nullptr;
}

table::Table ReadCompactRows(const Rows& rows, const FieldPositions& fields,
                             const DetailLayout& layout) {
  std::vector<std::optional<size_t>> positions;
  for (const DetailColumn& column : layout.columns) {
    positions.push_back(fields.Find(column.dataField));
  }

  TableBuilder builder = StartTable(layout.columns);
  builder.ReserveRows(rows.Size());
  rows.ForEach([&](size_t rowIndex, const json::Value& value) {
    const json::List& row = value.AsList();
    AppendRow(builder, layout.columns,
              [&](size_t column) { return ElementAt(row, positions[column]); });

    const auto findVariable = [&](const Text& name) { return ElementAt(row, fields.Find(name)); };
    builder.Set(kRowNoField, EvalRowNo(rowIndex, layout.rowNoExpr, findVariable));
  });
  return builder.Take();
}

// The groups may stand beside "fields" or beside "itemList".
const json::List& FindColumnExpands(const json::Object& response, const json::Object& compact) {
  for (const json::Object* object : {&compact, &response}) {
    const json::Value* groups = FindJSONValue(*object, "columnExpands"_t, Type::kList);
    if (groups) return groups->AsList();
  }
  static const auto* const none = new json::List;
  return *none;
}

}  // namespace

const std::vector<json::Way>& DetailRowsWays() {
  static const auto* const ways =
      new std::vector<json::Way>{{"itemList"_t}, {"itemList"_t, "rows"_t}};
  return *ways;
}

table::Table FillDetailRows(const json::Object& response, DetailLayout layout,
                            const std::optional<json::ListInText>& leftOut) {
  const json::Value& itemList = GetJSONValue(response, "itemList"_t);
  const bool isCompact =
      itemList.Is(Type::kObject) &&
      GetJSONIntegerDef(itemList.AsObject(), "dataType"_t, -1) == kCompactDataType;
  if (!isCompact) return ReadRowObjects(Rows(itemList.AsList(), leftOut), layout);

  const json::Object& compact = itemList.AsObject();
  const FieldPositions fields(GetJSONList(compact, "fields"_t));
  if (layout.fullDataMode) {
    const json::List& fieldSizes = GetJSONList(compact, "fieldSizes"_t);
    layout.columns = ExpandDynamicColumns(std::move(layout.columns),
                                          FindColumnExpands(response, compact), fields, fieldSizes);
  }
  return ReadCompactRows(Rows(GetJSONList(compact, "rows"_t), leftOut), fields, layout);
}

}  // namespace pq::pqDataReader
