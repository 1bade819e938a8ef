// Opening the style database, and the parts of it that are optional.
#pragma once

#include "platform/sql/database.h"

namespace pq::pqStore {

inline constexpr char kCreateUpdateTable[] =
    "CREATE TABLE [Update] (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE,"
    " Version INTEGER)";
inline constexpr char kCreateVersionTable[] =
    "CREATE TABLE Version (ID INTEGER PRIMARY KEY AUTOINCREMENT, Version INTEGER, Memo TEXT)";

// An Access file is first replaced by a database with the same styles, and kept beside it; after a
// failure it is still in place. Where its folder may not be written, the result is a read-only copy
// in memory.
sql::Database OpenStyleDatabase(const Path& file);

// Older databases have no column for template numbers.
bool HasRecNumbers(sql::Database& database);

}  // namespace pq::pqStore
