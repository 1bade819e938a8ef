#pragma once

#include <gmock/gmock.h>
#include <unistd.h>

#include <random>

#include "platform/files/files.h"
#include "platform/sql/database.h"
#include "store/pqStore.h"
#include "support/failure.h"
#include "support/sandbox.h"

namespace pq::pqStore {

inline Path DataFolder() { return test::Installation() / "data"; }
inline Path DatabaseFile() { return DataFolder() / kDatabaseFileName; }

inline void RunSql(const std::string& script) {
  sql::Database::Open(DatabaseFile()).ExecuteScript(script);
}

// Bytes that do not compress.
inline Bytes LargeStyle(size_t size) {
  std::mt19937 random(size);
  Bytes style(size, '\0');
  for (char& byte : style) byte = static_cast<char>(random());
  return style;
}

// While it lives, the data folder may not be written, not even by a test that runs as root.
class ReadOnlyDataFolder {
 public:
  explicit ReadOnlyDataFolder(std::filesystem::perms database = std::filesystem::perms(0444)) {
    constexpr uid_t kNobody = 65534;
    for (const Path& folder : {test::Sandbox(), test::Installation()}) {
      std::filesystem::permissions(folder, std::filesystem::perms(0755));
    }
    std::filesystem::permissions(DatabaseFile(), database);
    std::filesystem::permissions(DataFolder(), std::filesystem::perms(0555));
    if (user_ == 0) {
      EXPECT_EQ(seteuid(kNobody), 0);
    }
  }
  ~ReadOnlyDataFolder() {
    EXPECT_EQ(seteuid(user_), 0);
    std::filesystem::permissions(DataFolder(), std::filesystem::perms(0755));
    std::filesystem::permissions(DatabaseFile(), std::filesystem::perms(0644));
  }

 private:
  uid_t user_ = geteuid();
};

}  // namespace pq::pqStore
