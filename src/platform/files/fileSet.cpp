#include "platform/files/fileSet.h"

#include <string>

#include "platform/files/drafting.h"
#include "platform/files/files.h"

namespace pq::files {
namespace {

Path HiddenBeside(const Path& file, const std::string& ending) {
  return file.parent_path() / ("." + file.filename().string() + ending);
}

}  // namespace

FileSet::FileSet(std::vector<Path> files) : files_(std::move(files)) { Assert(!files_.empty()); }

Path FileSet::DraftOf(size_t file) const {
  return HiddenBeside(files_.front(), "." + std::to_string(file) + ".new");
}

Path FileSet::Commitment() const { return HiddenBeside(files_.front(), ".commit"); }

// From the last file to the first, as Replace does. Where nothing is left it changes nothing, so
// that it does not fail where the folder may only be read.
void FileSet::Recover() const {
  const bool committed = IsFile(Commitment());
  for (size_t file = files_.size(); file-- > 0;) {
    if (!IsFile(DraftOf(file))) continue;
    if (committed) {
      PutInPlace(file);
    } else {
      Current().Remove(DraftOf(file));
    }
  }
  if (committed) Current().Remove(Commitment());
}

void FileSet::Replace(const std::vector<ByteView>& contents, Durability durability) const {
  Assert(contents.size() == files_.size());
  Recover();
  try {
    for (size_t file = 0; file < files_.size(); ++file) {
      Saving(files_[file], [&] { Current().Write(DraftOf(file), contents[file], durability); });
      KeepOwnerAndPermissions(Resolve(files_[file]), DraftOf(file));
    }
    Saving(files_.front(), [&] { Current().Write(Commitment(), {}, durability); });
    Saving(files_.back(), [&] { PutInPlace(files_.size() - 1); });
  } catch (const EFileError&) {
    Undo();  // No file has changed yet.
    throw;
  }
  try {
    Recover();
  } catch (const EFileError&) {
    // The replacement stands, and is tried once more. After a second failure every reader tries,
    // and none reads the files before one has succeeded.
    Saving(files_.front(), [&] { Recover(); });
  }
}

void FileSet::PutInPlace(size_t file) const {
  Current().Rename(DraftOf(file), Resolve(files_[file]));
}

void FileSet::Undo() const noexcept {
  try {
    Current().Remove(Commitment());
    for (size_t file = 0; file < files_.size(); ++file) Current().Remove(DraftOf(file));
  } catch (const EFileError&) {
    // With the commitment still in place, whole drafts are still to go in place.
  }
}

}  // namespace pq::files
