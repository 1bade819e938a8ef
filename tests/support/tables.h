// Tables and data packets written as rows of UTF-8 texts:
//
//   MakeTable({"品名", {"数量", FieldType::kInteger}}, {{"螺栓", "12"}, {"垫片", ""}})
#pragma once

#include <string>
#include <vector>

#include "platform/table/table.h"

namespace pq::test {

// A bare name is a text field that holds values of any length.
struct TableColumn {
  TableColumn(const char* name, table::FieldType type = table::FieldType::kString, int size = 0)
      : field{Text::FromUtf8(name), type, size} {}

  table::Field field;
};

using TableRows = std::vector<std::vector<std::string>>;

// The values that a short row lacks are null.
table::Table MakeTable(std::initializer_list<TableColumn> columns, const TableRows& rows = {});
Bytes MakePacket(std::initializer_list<TableColumn> columns, const TableRows& rows = {});

// One text for each row, with "|" between the values: "螺栓|12".
std::vector<std::string> RowTexts(const table::Table& table);

}  // namespace pq::test
