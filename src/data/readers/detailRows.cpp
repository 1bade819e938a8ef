#include "data/readers/detailRows.h"

#include "data/readers/jsonMembers.h"
#include "data/readers/rowNumbers.h"
#include "data/readers/tableBuilder.h"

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

table::Table ReadRowObjects(const json::List& rows, const DetailLayout& layout) {
  TableBuilder builder = StartTable(layout.columns);
  for (size_t rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
    const json::Object& row = rows[rowIndex].AsObject();
    AppendRow(builder, layout.columns,
              [&](size_t column) { return row.Find(layout.columns[column].dataField); });

    const auto findVariable = [&](const Text& name) {
      const json::Value* member = row.Find(name.Lower());
      return member ? member : row.Find(name);
    };
    const json::Value* ownNumber = row.Find(RowNoFieldName());
    builder.Set(kRowNoField, ownNumber ? ownNumber->ToText()
                                       : EvalRowNo(rowIndex, layout.rowNoExpr, findVariable));
  }
  return builder.Take();
}

const json::Value* ElementAt(const json::List& row, std::optional<size_t> position) {
  return position ? &row[CheckedIndex(*position, row.size())] : nullptr;
}

table::Table ReadCompactRows(const json::List& rows, const FieldPositions& fields,
                             const DetailLayout& layout) {
  std::vector<std::optional<size_t>> positions;
  for (const DetailColumn& column : layout.columns) {
    positions.push_back(fields.Find(column.dataField));
  }

  TableBuilder builder = StartTable(layout.columns);
  for (size_t rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
    const json::List& row = rows[rowIndex].AsList();
    AppendRow(builder, layout.columns,
              [&](size_t column) { return ElementAt(row, positions[column]); });

    const auto findVariable = [&](const Text& name) { return ElementAt(row, fields.Find(name)); };
    builder.Set(kRowNoField, EvalRowNo(rowIndex, layout.rowNoExpr, findVariable));
  }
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

table::Table FillDetailRows(const json::Object& response, DetailLayout layout) {
  const json::Value& itemList = GetJSONValue(response, "itemList"_t);
  const bool isCompact =
      itemList.Is(Type::kObject) &&
      GetJSONIntegerDef(itemList.AsObject(), "dataType"_t, -1) == kCompactDataType;
  if (!isCompact) return ReadRowObjects(itemList.AsList(), layout);

  const json::Object& compact = itemList.AsObject();
  const FieldPositions fields(GetJSONList(compact, "fields"_t));
  if (layout.fullDataMode) {
    const json::List& fieldSizes = GetJSONList(compact, "fieldSizes"_t);
    layout.columns = ExpandDynamicColumns(std::move(layout.columns),
                                          FindColumnExpands(response, compact), fields, fieldSizes);
  }
  return ReadCompactRows(GetJSONList(compact, "rows"_t), fields, layout);
}

}  // namespace pq::pqDataReader
