#pragma once

#include <optional>

namespace pq::fuNewTable {

struct TableSize {
  int rows = 0;
  int columns = 0;
};

// Asks for the size of a new table, 1 to 50 either way. Nothing after a cancel.
std::optional<TableSize> Execute();

}  // namespace pq::fuNewTable
