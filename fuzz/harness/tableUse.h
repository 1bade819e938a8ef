#pragma once

#include "harness/harness.h"
#include "platform/table/packet.h"

namespace pq::fuzz {

// Does with a table that a reader gave what the rest of the system may do with any table.
inline void UseTable(const table::Table& data) {
  // Rows times fields may be the square of the input's size. Such a table shows nothing new.
  constexpr int64_t kMostValues = 5000;
  if (int64_t{data.RowCount()} * data.FieldCount() > kMostValues) return;

  std::vector<table::SortKey> keys;
  for (int field = 0; field < data.FieldCount(); ++field) {
    keys.push_back({field, field % 2 == 1});
    for (int row = 0; row < data.RowCount(); ++row) data.AsText(row, field);
    if (data.RowCount() == 0) continue;
    Succeeds([&] { data.AsInteger(0, field); });
    Succeeds([&] { data.AsFloat(0, field); });
    Succeeds([&] { data.AsBoolean(0, field); });
  }
  data.WithRows(data.SortedRows(keys));
  Require(table::FromPacket(table::ToPacket(data)) == data, "a packet gives its table back");
}

}  // namespace pq::fuzz
