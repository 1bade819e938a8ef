#pragma once

#include <string>

#include "platform/table/table.h"

namespace pq::test {

// Names and sizes: "行号:20 品名:256".
inline std::string FieldList(const table::Table& table) {
  TextList fields;
  for (const table::Field& field : table.Fields()) {
    fields.push_back(Format("%s:%d"_t, field.name, field.size));
  }
  return Join(fields, " "_t).ToUtf8();
}

}  // namespace pq::test
