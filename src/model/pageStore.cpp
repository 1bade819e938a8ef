#include "model/pageStore.h"

#include <cerrno>

#include "base/pqUtils.h"
#include "foundation/vlIni.h"
#include "foundation/vlUtils.h"
#include "model/pqStream.h"
#include "platform/files/files.h"
#include "platform/files/leftovers.h"

namespace pq::pqModel {
namespace {

constexpr int kDefaultPagesInMemory = 100;

}  // namespace

void PageStore::Put(int pageNo, ByteView page, StoreAs how) {
  Assert(pageNo >= 1);
  if (pageNo > PagesInMemoryLimit()) {
    Spill(pageNo, page);
  } else if (how == StoreAs::kReplacement) {
    Assert(pageNo <= std::ssize(compressed_));
    compressed_[pageNo - 1] = pqStream::ZCompressStream(page);
  } else {
    Assert(pageNo == std::ssize(compressed_) + 1);
    compressed_.push_back(pqStream::ZCompressStream(page));
  }
  lastPage_ = std::max(lastPage_, pageNo);
}

std::optional<Bytes> PageStore::Get(int pageNo) const {
  Assert(pageNo >= 1);
  if (pageNo <= std::ssize(compressed_)) {
    return pqStream::ZDecompressStream(compressed_[pageNo - 1]);
  }
  if (pageNo > lastPage_) return std::nullopt;
  try {
    return files::Current().Read(FileName(pageNo));
  } catch (const files::EFileError& error) {
    if (error.Code() == ENOENT) return std::nullopt;
    throw;
  }
}

Path PageStore::FileName(int pageNo) const { return Folder() / (std::to_string(pageNo) + ".tmp"); }

void PageStore::Clear() noexcept {
  if (folderMade_) {
    try {
      for (const Path& name : files::List(folder_)) files::Current().Remove(folder_ / name);
      files::Current().Remove(folder_);
    } catch (const std::exception& error) {
      vlUtils::CallErrorLogHook(MessageOf(error));
    }
  }
  compressed_.clear();
  lastPage_ = 0;
  limit_.reset();
  folder_.clear();
  folderMade_ = false;
}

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
  // A new page is written in place: nobody else reads this folder, and looking its name up
  // ignoring case would list all the pages before it.
  if (pageNo > lastPage_) {
    files::Current().Write(FileName(pageNo), page, files::Durability::kCached);
  } else {
    files::ReplaceAtomically(FileName(pageNo), page, files::Durability::kCached);
  }
}

}  // namespace pq::pqModel
