// Files and folders. A name that is not found as written is looked up ignoring case, because
// styles, pages and other programs spell one file in several ways. Failures throw EFileError.
#pragma once

#include <optional>
#include <vector>

#include "platform/files/descriptor.h"
#include "platform/files/fileSystem.h"
#include "platform/files/path.h"

namespace pq::files {

// `path` with each part spelled as it is on disk; parts that do not exist stay as written.
Path Resolve(const Path& path);

bool IsFile(const Path& path);
bool IsFolder(const Path& path);
// The bare names of a folder's entries, sorted; none for a folder that cannot be read.
std::vector<Path> List(const Path& folder);

Bytes Read(const Path& file);
// Readers see the old content or the new, never a mixture; after a failure the old one is intact.
void ReplaceAtomically(const Path& file, ByteView content,
                       Durability durability = Durability::kOnDisk);
// Saves under `stem` + `extension`, or else `stem`-2 + `extension` and so on: the first name that
// no file has, also against other processes. Never replaces a file. Returns the name.
Path SaveAsNew(const Path& stem, const std::string& extension, ByteView content,
               Durability durability = Durability::kOnDisk);
// Both replace `to` atomically, and do nothing when the two are one file.
void Copy(const Path& from, const Path& to);
void Move(const Path& from, const Path& to);
// A file or an empty folder; a missing one is no failure.
void Remove(const Path& path);
void MakeFolder(const Path& folder);

// `folder` / `name` for a name from outside, in which "\" separates too; nothing when the name is
// absolute or climbs out of the folder.
std::optional<Path> Inside(const Path& folder, const Text& name);

// Letters and digits that no other thread or process will choose.
std::string UniqueName();

// Keeps other holders of the same folder, in any process, waiting while it lives. Where the folder
// cannot be opened it holds nothing.
class [[nodiscard]] FolderLock {
 public:
  explicit FolderLock(const Path& folder);

 private:
  Descriptor folder_;
};

}  // namespace pq::files
