/*
 * Gives the store tests their paths, a way to run SQL behind the store's back, and large styles to
 * save.
 */
#pragma once

#include <gmock/gmock.h>
#include <unistd.h>

#include <random>

#include "platform/files/files.h"
#include "platform/sql/database.h"
#include "store/pqStore.h"
#include "support/failure.h"
#include "support/readOnlyData.h"
#include "support/sandbox.h"

namespace pq::pqStore {

inline Path DataFolder() { return test::Installation() / "data"; }
inline Path DatabaseFile() { return DataFolder() / kDatabaseFileName; }

inline void RunSql(const std::string& script) {
  sql::Database::Open(DatabaseFile()).ExecuteScript(script);
}

// Bytes that do not compress.
inline Bytes LargeStyle(size_t size) {
  // The size is the seed, so a second call with the same size yields equal bytes to compare with.
  std::mt19937 random(size);
  Bytes style(size, '\0');
  for (char& byte : style) byte = static_cast<char>(random());
  return style;
}

using test::ReadOnlyDataFolder;

}  // namespace pq::pqStore
