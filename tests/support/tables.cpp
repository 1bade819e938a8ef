/*
 * Builds tables from literal rows, for use directly or as packets, and turns tables back into one
 * text a row for comparison.
 */
#include "support/tables.h"

#include "platform/table/packet.h"

namespace pq::test {

table::Table MakeTable(std::initializer_list<TableColumn> columns, const TableRows& rows) {
  table::Table table;
  for (const TableColumn& column : columns) table.AddField(column.field);
  for (const std::vector<std::string>& values : rows) {
    const int row = table.AppendRow();
    int field = 0;
    // Values go to the columns by position, so a row must not have more of them than there are
    // columns. An empty text is still set, unlike a value that the row lacks.
    for (const std::string& value : values) table.Set(row, field++, Text::FromUtf8(value));
  }
  return table;
}

Bytes MakePacket(std::initializer_list<TableColumn> columns, const TableRows& rows) {
  return table::ToPacket(MakeTable(columns, rows));
}

std::vector<std::string> RowTexts(const table::Table& table) {
  std::vector<std::string> texts;
  for (int row = 0; row < table.RowCount(); ++row) {
    TextList values;
    for (int field = 0; field < table.FieldCount(); ++field) {
      values.push_back(table.AsText(row, field));
    }
    texts.push_back(Join(values, "|"_t).ToUtf8());
  }
  return texts;
}

}  // namespace pq::test
