/*
 * Keeps numbered pages, the low numbers as zlib data in a vector and those above a limit
 * uncompressed in one temporary file. Put picks the place by comparing the number with the limit,
 * and Get and Holds repeat that choice to find the page again. The limit therefore stays fixed
 * from the first Put until Clear, which also tries to delete the folder.
 */
#include "model/pageStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/pqUtils.h"
#include "foundation/vlIni.h"
#include "foundation/vlUtils.h"
#include "model/pqStream.h"
#include "platform/files/descriptor.h"
#include "platform/files/files.h"
#include "platform/files/leftovers.h"

namespace pq::pqModel {
namespace {

constexpr int kDefaultPagesInMemory = 100;

// Nothing where the file ends before.
std::optional<Bytes> ReadAt(const files::Descriptor& descriptor, const Path& file, uint64_t offset,
                            size_t size) {
  Bytes content(size, '\0');
  // pread may return fewer bytes than asked, so the loop goes on behind what has arrived. A count
  // of 0 means the end of the file, and the partial page is dropped.
  for (size_t done = 0; done < size;) {
    const ssize_t count = TEMP_FAILURE_RETRY(
        pread(descriptor.Number(), &content[done], size - done, static_cast<off_t>(offset + done)));
    if (count < 0) throw files::EFileError("读取文件"_t, file, errno);
    if (count == 0) return std::nullopt;
    done += count;
  }
  return content;
}

}  // namespace

void PageStore::Put(int pageNo, ByteView page, StoreAs how) {
  Assert(pageNo >= 1);
  // Asked before anything is stored, so that a page stored again is not counted twice.
  const bool wasHeld = Holds(pageNo);
  if (pageNo > PagesInMemoryLimit()) {
    Spill(pageNo, page);
  } else if (how == StoreAs::kReplacement) {
    Assert(pageNo <= std::ssize(compressed_) && compressed_[pageNo - 1]);
    compressed_[pageNo - 1] = pqStream::ZCompressStream(page);
  } else {
    Assert(pageNo > std::ssize(compressed_));
    // Compressed before the vector grows: if this throws, no empty slot is left behind. If page 3
    // is the first to arrive, the resize leaves slots 0 and 1 empty.
    Bytes compressed = pqStream::ZCompressStream(page);
    compressed_.resize(pageNo);
    compressed_[pageNo - 1] = std::move(compressed);
  }
  if (!wasHeld) ++count_;
  lastPage_ = std::max(lastPage_, pageNo);
}

std::optional<Bytes> PageStore::Get(int pageNo) const {
  Assert(pageNo >= 1);
  if (pageNo <= std::ssize(compressed_)) {
    const std::optional<Bytes>& compressed = compressed_[pageNo - 1];
    if (!compressed) return std::nullopt;
    return pqStream::ZDecompressStream(*compressed);
  }
  if (pageNo > lastPage_ || !limit_ || pageNo <= *limit_) return std::nullopt;
  const size_t index = pageNo - *limit_ - 1;
  if (index >= places_.size() || !places_[index]) return std::nullopt;
  // Read by its name, so that a file that was taken away is missed.
  const Path file = FileName(pageNo);
  const files::Descriptor descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!descriptor.IsOpen()) {
    if (errno == ENOENT) return std::nullopt;
    throw files::EFileError("读取文件"_t, file, errno);
  }
  return ReadAt(descriptor, file, places_[index]->offset, places_[index]->size);
}

bool PageStore::Holds(int pageNo) const {
  if (pageNo >= 1 && pageNo <= std::ssize(compressed_)) return compressed_[pageNo - 1].has_value();
  if (!limit_ || pageNo <= *limit_) return false;
  const size_t index = pageNo - *limit_ - 1;
  return index < places_.size() && places_[index].has_value();
}

Path PageStore::FileName(int /*pageNo*/) const { return Folder() / "pages.tmp"; }

void PageStore::Clear() noexcept {
  if (folderMade_) {
    // A failure here is only logged, and the fields below are reset all the same.
    try {
      for (const Path& name : files::List(folder_)) files::Current().Remove(folder_ / name);
      files::Current().Remove(folder_);
    } catch (const std::exception& error) {
      vlUtils::CallErrorLogHook(MessageOf(error));
    }
  }
  places_.clear();
  spillEnd_ = 0;
  compressed_.clear();
  lastPage_ = 0;
  count_ = 0;
  limit_.reset();
  folder_.clear();
  folderMade_ = false;
}

// Read once and kept, because the indexes in places_ count from it: were 100 to become 50, page
// 101 would be sought at index 50 instead of 0.
int PageStore::PagesInMemoryLimit() {
  if (!limit_) {
    limit_ =
        vlIni::Ini().ReadInteger(vlIni::ReportSection(), "CachePageCount"_t, kDefaultPagesInMemory);
  }
  return *limit_;
}

const Path& PageStore::Folder() const {
  if (folder_.empty()) folder_ = files::Resolve(pqUtils::TempDir()) / files::OwnedName();
  return folder_;
}

void PageStore::Spill(int pageNo, ByteView page) {
  if (!folderMade_) {
    // Those of a process that was killed would lie there for good.
    files::SweepLeftovers(Folder().parent_path(), "", "");
    folderMade_ = vlUtils::ForceDir(Folder());
  }
  // At the end, so that a page stored again keeps the former one until it has been written whole.
  const Path file = FileName(pageNo);
  try {
    if (places_.empty()) files::Current().Write(file, "", files::Durability::kCached);
    files::Current().Append(file, "", page);
  } catch (const files::EFileError&) {
    // What was written of the page lies beyond the end known so far.
    std::error_code unknown;
    // Append writes at the real end of the file. If 300 bytes were known and 50 more arrived
    // before the failure, the next page starts at 350, not 300.
    const uintmax_t size = std::filesystem::file_size(file, unknown);
    if (!unknown) spillEnd_ = size;
    throw;
  }
  const size_t index = pageNo - PagesInMemoryLimit() - 1;
  if (index >= places_.size()) places_.resize(index + 1);
  // Pages of 300 and 200 bytes get the offsets 0 and 300, and the end moves to 500.
  places_[index] = Place{spillEnd_, page.size()};
  spillEnd_ += page.size();
}

}  // namespace pq::pqModel
