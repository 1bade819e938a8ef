/*
 * Stands between the code and the real disk and makes a chosen operation fail. Our own file
 * operations arrive through the overrides, SQLite's through a VFS that wraps the "unix" one. Both
 * ask Fails, so one counter numbers them in the order in which they happen. The SQLite hooks find
 * the disk through a global pointer and pass everything on while it is null. For kSizeLimit the
 * kernel does the failing instead.
 */
#include "trust/failingDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <map>

namespace pq::test {
namespace {

FailingDisk* diskInCharge = nullptr;

[[noreturn]] void Fail(const Path& path, int code) { throw files::EFileError({}, path, code); }

// Rounds down: of 5 bytes, 2 are left.
ByteView HalfOf(ByteView content) { return content.substr(0, content.size() / 2); }

bool SqliteFails(const char* verb) { return diskInCharge && diskInCharge->Fails(verb, "SQLite"); }

sqlite3_vfs& RealVfs() { return *sqlite3_vfs_find("unix"); }

// An open file keeps the real one's data and gets these methods in place of its own.
struct FailingMethods : sqlite3_io_methods {
  explicit FailingMethods(const sqlite3_io_methods* wrapped)
      : sqlite3_io_methods(*wrapped), real(wrapped) {
    xRead = [](sqlite3_file* file, void* data, int size, sqlite3_int64 offset) {
      return SqliteFails("read") ? SQLITE_IOERR_READ : Real(file).xRead(file, data, size, offset);
    };
    xWrite = [](sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
      if (!SqliteFails("write")) return Real(file).xWrite(file, data, size, offset);
      // Half of the data does reach the file, as when space runs out: 2048 bytes of a page of
      // 4096.
      Real(file).xWrite(file, data, size / 2, offset);
      return SQLITE_FULL;
    };
    xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
      return SqliteFails("truncate") ? SQLITE_IOERR_TRUNCATE : Real(file).xTruncate(file, size);
    };
    // No test cuts the power, so none waits for the real disk.
    xSync = [](sqlite3_file*, int) { return SqliteFails("sync") ? SQLITE_IOERR_FSYNC : SQLITE_OK; };
  }

  static const sqlite3_io_methods& Real(sqlite3_file* file) {
    return *static_cast<const FailingMethods*>(file->pMethods)->real;
  }

  const sqlite3_io_methods* real;
};

int OpenSqliteFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* granted) {
  // Open files point into this map, so it is never destroyed before the process ends, and a
  // std::map does not move its entries.
  static std::map<const sqlite3_io_methods*, FailingMethods> wrappers;
  // SQLite closes a file whose methods are set even if opening failed, so a refused open must
  // leave null.
  file->pMethods = nullptr;
  if (SqliteFails(flags & SQLITE_OPEN_CREATE ? "create" : "open")) return SQLITE_CANTOPEN;
  const int outcome = RealVfs().xOpen(&RealVfs(), name, file, flags, granted);
  if (const sqlite3_io_methods* const real = file->pMethods) {
    file->pMethods = &wrappers.try_emplace(real, real).first->second;
  }
  return outcome;
}

int DeleteSqliteFile(sqlite3_vfs*, const char* name, int /*syncFolder*/) {
  return SqliteFails("remove") ? SQLITE_IOERR_DELETE : RealVfs().xDelete(&RealVfs(), name, 0);
}

}  // namespace

FailingDisk::FailingDisk(Fault fault, int step) : fault_(fault), stepsLeft_(step) {
  diskInCharge = this;
  if (fault != Fault::kSizeLimit) return;
  // By default the signal would end the process. Ignored, it lets the write fail with EFBIG.
  std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &formerLimit_.emplace());
  // Step 10 allows 1023 bytes. The hard limit stays, so that the destructor can raise the soft one
  // again.
  const rlimit limit{(rlim_t{1} << step) - 1, formerLimit_->rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FailingDisk::~FailingDisk() {
  if (formerLimit_) setrlimit(RLIMIT_FSIZE, &*formerLimit_);
  diskInCharge = nullptr;
}

bool FailingDisk::Fails(const std::string& verb, const Path& path) {
  // With step 2, two calls pass and the third fails.
  if (fault_ == Fault::kSizeLimit || stepsLeft_-- > 0) return false;
  // The first failure strikes whatever the verb; the kind of fault decides about the later ones.
  if (failed_.empty()) {
    failed_ = verb + " " + path.string();
    return true;
  }
  const bool needsSpace = verb == "write" || verb == "create";
  return fault_ == Fault::kDiskGone || (fault_ == Fault::kDiskFull && needsSpace);
}

void FailingDisk::AttachSqlite() {
  // Static, because SQLite keeps the pointer. The real VFS is looked up by name, so it is still
  // found when this one is the default.
  static sqlite3_vfs vfs = RealVfs();
  vfs.zName = "failing";
  vfs.xOpen = OpenSqliteFile;
  vfs.xDelete = DeleteSqliteFile;
  sqlite3_vfs_register(&vfs, /*makeDflt=*/1);
}

Bytes FailingDisk::Read(const Path& file) {
  if (Fails("read", file)) Fail(file, EIO);
  return real_.Read(file);
}

void FailingDisk::Write(const Path& file, ByteView content, files::Durability) {
  const bool fails = Fails("write", file);
  // Half is written before the exception, so the caller has a damaged file to deal with. The
  // durability asked for is ignored, which spares the wait for the real disk.
  real_.Write(file, fails ? HalfOf(content) : content, files::Durability::kCached);
  if (fails) Fail(file, ENOSPC);
}

void FailingDisk::Append(const Path& file, ByteView preamble, ByteView content) {
  const bool fails = Fails("write", file);
  // The preamble goes out whole; only the content is halved.
  real_.Append(file, preamble, fails ? HalfOf(content) : content);
  if (fails) Fail(file, ENOSPC);
}

void FailingDisk::Rename(const Path& from, const Path& to) {
  // Fails before anything is touched, and names the target, not the source.
  if (Fails("rename", to)) Fail(to, EIO);
  real_.Rename(from, to);
}

void FailingDisk::Remove(const Path& path) {
  if (Fails("remove", path)) Fail(path, EIO);
  real_.Remove(path);
}

void FailingDisk::MakeFolder(const Path& folder) {
  if (Fails("create", folder)) Fail(folder, ENOSPC);
  real_.MakeFolder(folder);
}

}  // namespace pq::test
