// The few operations through which every file is read and changed. Most code wants files.h instead.
#pragma once

#include "platform/core/exception.h"
#include "platform/files/path.h"

namespace pq::files {

// Its message names the file; Reason() is the system's words alone.
class EFileError : public Exception {
 public:
  EFileError(const Text& action, const Path& path, int code);

  int Code() const { return code_; }  // An errno value.
  Text Reason() const { return SystemErrorText(code_); }
  const char* ClassName() const noexcept override { return "EFileError"; }

 private:
  int code_;
};

enum class Durability {
  kCached,  // For what nobody needs after a power cut.
  kOnDisk,
};

// Each operation throws EFileError and may be called from any thread.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual Bytes Read(const Path& file) = 0;
  virtual void Write(const Path& file, ByteView content, Durability durability) = 0;
  // Appends `content` in one piece, also against other processes; an empty or missing file first
  // gets `preamble`.
  virtual void Append(const Path& file, ByteView preamble, ByteView content) = 0;
  // Replaces `to` in one step.
  virtual void Rename(const Path& from, const Path& to) = 0;
  // A file or an empty folder; a missing one is no failure.
  virtual void Remove(const Path& path) = 0;
  // With all missing parents.
  virtual void MakeFolder(const Path& folder) = 0;
};

FileSystem& Current();

// Puts another file system, usually a wrapper around Current(), in charge while it lives.
class [[nodiscard]] ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& replacement);
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
  ~ScopedFileSystem();

 private:
  FileSystem* former_;
};

}  // namespace pq::files
