#include "platform/files/fileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

#include "platform/files/descriptor.h"

namespace pq::files {
namespace {

[[noreturn]] void Fail(const Text& action, const Path& path) {
  throw EFileError(action, path, errno);
}

// Not blocking, so that a pipe lying under a file's name cannot hang the host.
Descriptor Open(const Path& file, int flags) {
  Descriptor descriptor(open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666));
  if (!descriptor.IsOpen()) Fail(flags & O_CREAT ? "创建文件"_t : "打开文件"_t, file);
  return descriptor;
}

size_t SizeOf(const Descriptor& descriptor, const Path& file) {
  struct stat status {};
  if (fstat(descriptor.Number(), &status) != 0) Fail("读取文件"_t, file);
  return status.st_size;
}

}  // namespace

Bytes ReadAll(const Descriptor& descriptor, const Path& file) {
  Bytes content(SizeOf(descriptor, file), '\0');
  for (size_t done = 0; done < content.size();) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(read(descriptor.Number(), &content[done], content.size() - done));
    if (count < 0) Fail("读取文件"_t, file);
    if (count == 0) content.resize(done);
    done += count;
  }
  return content;
}

void WriteAll(const Descriptor& descriptor, const Path& file, ByteView content) {
  while (!content.empty()) {
    const ssize_t written =
        TEMP_FAILURE_RETRY(write(descriptor.Number(), content.data(), content.size()));
    if (written < 0) Fail("写入文件"_t, file);
    content.remove_prefix(written);
  }
}

namespace {

class PosixFileSystem final : public FileSystem {
 public:
  Bytes Read(const Path& file) override { return ReadAll(Open(file, O_RDONLY), file); }

  void Write(const Path& file, ByteView content, Durability durability) override {
    Descriptor descriptor = Open(file, O_WRONLY | O_CREAT | O_TRUNC);
    WriteAll(descriptor, file, content);
    const bool synced = durability == Durability::kCached || fsync(descriptor.Number()) == 0;
    if (!synced || close(descriptor.Release()) != 0) Fail("写入文件"_t, file);
  }

  void Append(const Path& file, ByteView preamble, ByteView content) override {
    const Descriptor descriptor = Open(file, O_WRONLY | O_CREAT | O_APPEND);
    TEMP_FAILURE_RETRY(flock(descriptor.Number(), LOCK_EX));
    // One write, so that a reader never sees the preamble alone; without one, the content as it is.
    if (preamble.empty() || SizeOf(descriptor, file) > 0)
      return WriteAll(descriptor, file, content);
    WriteAll(descriptor, file, Bytes(preamble).append(content));
  }

  void Rename(const Path& from, const Path& to) override {
    if (rename(from.c_str(), to.c_str()) != 0) Fail("替换文件"_t, to);
  }

  void Remove(const Path& path) override {
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) Fail("删除文件"_t, path);
  }

  void MakeFolder(const Path& folder) override {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw EFileError("创建目录"_t, folder, error.value());
  }
};

constinit std::atomic<FileSystem*> replacementInCharge = nullptr;

}  // namespace

EFileError::EFileError(const Text& action, const Path& path, int code)
    : Exception(Format("无法%s“%s”：%s"_t, action, FromPath(path), SystemErrorText(code))),
      code_(code) {}

FileSystem& Current() {
  static FileSystem* const posix = new PosixFileSystem;
  FileSystem* const replacement = replacementInCharge;
  return replacement ? *replacement : *posix;
}

ScopedFileSystem::ScopedFileSystem(FileSystem& replacement)
    : former_(replacementInCharge.exchange(&replacement)) {}

ScopedFileSystem::~ScopedFileSystem() { replacementInCharge = former_; }

}  // namespace pq::files
