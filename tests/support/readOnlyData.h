// An installation whose data folder the user may not write.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/sandbox.h"

namespace pq::test {

// While it lives, the data folder may not be written, not even by a test that runs as root, which
// then runs as nobody. The style database keeps the permissions given.
class ReadOnlyDataFolder {
 public:
  explicit ReadOnlyDataFolder(std::filesystem::perms database = std::filesystem::perms(0444)) {
    constexpr uid_t kNobody = 65534;
    for (const Path& folder : {Sandbox(), Installation()}) {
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
  ReadOnlyDataFolder(const ReadOnlyDataFolder&) = delete;
  ReadOnlyDataFolder& operator=(const ReadOnlyDataFolder&) = delete;

 private:
  static Path DataFolder() { return Installation() / "data"; }
  static Path DatabaseFile() { return DataFolder() / "ZOVO.mdb"; }

  uid_t user_ = geteuid();
};

}  // namespace pq::test
