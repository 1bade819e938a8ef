// Files of one folder that change together, so that a reader finds all of them old or all of them
// new, even after the process that was replacing them has been killed at any point.
#pragma once

#include <vector>

#include "platform/files/fileSystem.h"

namespace pq::files {

// Each call must hold the FolderLock of the files' folder, under which readers see no replacement
// half made. What a replacement needs lies under hidden names made of the first file's name, so
// that Recover finds it after a crash. Failures throw EFileError.
class FileSet {
 public:
  explicit FileSet(std::vector<Path> files);

  // Finishes a replacement that was cut short after its new contents had all been written, and
  // otherwise removes what it had written.
  void Recover() const;
  // `contents` in the order of the files. After a failure all are as they were, unless the last
  // file had already changed: then the others follow at the latest with the next Recover.
  void Replace(const std::vector<ByteView>& contents, Durability durability) const;

 private:
  Path DraftOf(size_t file) const;
  // Its existence tells that the drafts are complete and must go in place.
  Path Commitment() const;
  void PutInPlace(size_t file) const;
  // Removes the commitment and then the drafts, as far as it can.
  void Undo() const noexcept;

  std::vector<Path> files_;
};

}  // namespace pq::files
