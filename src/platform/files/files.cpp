#include "platform/files/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>

#include <cerrno>
#include <random>

#include "platform/files/replacement.h"

namespace pq::files {
namespace {

namespace fs = std::filesystem;

fs::file_status StatusOf(const Path& path) {
  std::error_code ignored;
  return fs::status(path, ignored);
}

bool SameIgnoringCase(const Path& left, const Path& right) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(left.native(), right.native(), {}, lower, lower);
}

Path ResolveName(const Path& folder, const Path& name) {
  if (!fs::exists(StatusOf(folder / name))) {
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; entry != end;
         entry.increment(error)) {
      const Path candidate = entry->path().filename();
      if (SameIgnoringCase(candidate, name)) return folder / candidate;
    }
  }
  return folder / name;
}

bool AreOneFile(const Path& left, const Path& right) {
  std::error_code ignored;
  return fs::equivalent(Resolve(left), Resolve(right), ignored);
}

}  // namespace

Path Resolve(const Path& path) {
  if (fs::exists(StatusOf(path))) return path;
  Path resolved;
  for (const Path& name : path) resolved = ResolveName(resolved, name);
  return resolved;
}

bool IsFile(const Path& path) { return fs::is_regular_file(StatusOf(Resolve(path))); }

bool IsFolder(const Path& path) { return fs::is_directory(StatusOf(Resolve(path))); }

std::vector<Path> List(const Path& folder) {
  std::vector<Path> names;
  std::error_code error;
  for (fs::directory_iterator entry(Resolve(folder), error), end; entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  std::ranges::sort(names);
  return names;
}

Bytes Read(const Path& file) { return Current().Read(Resolve(file)); }

void ReplaceAtomically(const Path& file, ByteView content, Durability durability) {
  Draft(file, content, durability).PutInPlace();
}

Path SaveAsNew(const Path& stem, const std::string& extension, ByteView content,
               Durability durability) {
  for (int number = 1;; ++number) {
    Path file = stem;
    file += (number == 1 ? "" : "-" + std::to_string(number)) + extension;
    // Taken by creating it empty; only then is it filled.
    const Descriptor taken(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!taken.IsOpen() && errno == EEXIST) continue;
    if (!taken.IsOpen()) throw EFileError("创建文件"_t, file, errno);
    try {
      ReplaceAtomically(file, content, durability);
    } catch (const EFileError&) {
      std::error_code ignored;
      fs::remove(file, ignored);
      throw;
    }
    return file;
  }
}

void Copy(const Path& from, const Path& to) {
  if (!AreOneFile(from, to)) ReplaceAtomically(to, Read(from));
}

void Move(const Path& from, const Path& to) {
  if (AreOneFile(from, to)) return;
  try {
    Current().Rename(Resolve(from), Resolve(to));
  } catch (const EFileError& error) {
    if (error.Code() != EXDEV) throw;
    Copy(from, to);
    Remove(from);
  }
}

void Remove(const Path& path) { Current().Remove(Resolve(path)); }

void MakeFolder(const Path& folder) { Current().MakeFolder(Resolve(folder)); }

std::optional<Path> Inside(const Path& folder, const Text& name) {
  const Path relative = ToPath(name.Replaced("\\"_t, "/"_t)).lexically_normal();
  const bool climbs = !relative.empty() && *relative.begin() == "..";
  if (climbs || relative.is_absolute() || name.Contains('\0')) return std::nullopt;
  return folder / relative;
}

std::string UniqueName() {
  std::random_device random;
  return fmt::format("{:08x}{:08x}", random(), random());
}

FolderLock::FolderLock(const Path& folder)
    : folder_(open(Resolve(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (folder_.IsOpen()) TEMP_FAILURE_RETRY(flock(folder_.Number(), LOCK_EX));
}

}  // namespace pq::files
