// Reads tables out of a Microsoft Access file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/access/isolation.h"
#include "platform/sql/database.h"

namespace pq::access {

// Names are ASCII, and are matched without regard to case.
struct TableRequest {
  std::string name;
  std::vector<std::string> columns;
};

struct Table {
  // Those of the requested columns that it has, as the request spells them.
  std::vector<std::string> columns;
  // Binary values are blobs; all others, numbers too, are texts. An empty value is null.
  std::vector<std::vector<sql::Value>> rows;
};

bool IsAccessFile(ByteView content);

// For each request its table, or nothing when the file has none of that name. Throws an Exception
// when the file is damaged, however badly, or a row or a value of those tables is incomplete, and
// ENoProcess when it cannot be read at all.
std::vector<std::optional<Table>> ReadTables(ByteView content,
                                             const std::vector<TableRequest>& requests);

}  // namespace pq::access
