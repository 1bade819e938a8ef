// A disk that fails on demand, for our own file operations and for SQLite's.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>

#include "platform/files/fileSystem.h"

namespace pq::test {

enum class Fault {
  kOnce,       // Operation number `step` fails. A write gets half way.
  kDiskFull,   // So does each later one that needs space.
  kDiskGone,   // So does each later one.
  kSizeLimit,  // The kernel lets no file grow beyond a size that doubles with `step`.
};

// In charge while it lives, for one thread. Operations count from 0.
class FailingDisk final : private files::FileSystem {
 public:
  FailingDisk(Fault fault, int step);
  ~FailingDisk() override;

  // The first that failed, as in "write /a/b"; empty while there is none.
  const std::string& FailedOperation() const { return failed_; }

  // Counts an operation and tells whether it has to fail.
  bool Fails(const std::string& verb, const Path& path);

  // Before a database is opened. From then on SQLite's files lie on the disk in charge, if any.
  static void AttachSqlite();

 private:
  Bytes Read(const Path& file) override;
  void Write(const Path& file, ByteView content, files::Durability durability) override;
  void Append(const Path& file, ByteView preamble, ByteView content) override;
  void Rename(const Path& from, const Path& to) override;
  void Remove(const Path& path) override;
  void MakeFolder(const Path& folder) override;

  const Fault fault_;
  int stepsLeft_;
  std::string failed_;
  std::optional<rlimit> formerLimit_;
  files::FileSystem& real_ = files::Current();
  const files::ScopedFileSystem inCharge_{*this};
};

}  // namespace pq::test
