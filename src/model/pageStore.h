// The finished pages of one document, numbered from 1: the first ones compressed in memory, the
// rest in one file, in a folder of the store's own below the temporary folder.
#pragma once

#include <optional>
#include <vector>

#include "platform/files/path.h"

namespace pq::pqModel {

enum class StoreAs { kNewPage, kReplacement };

class PageStore {
 public:
  PageStore() = default;
  PageStore(const PageStore&) = delete;
  PageStore& operator=(const PageStore&) = delete;
  ~PageStore() { Clear(); }

  // The pages in memory must arrive in order, and exist before they are replaced. The first page
  // stored need not be page 1: a print that draws the first pages at once keeps only the rest.
  void Put(int pageNo, ByteView page, StoreAs how);
  // Nothing for a page that was never stored or whose file is gone or cut short.
  std::optional<Bytes> Get(int pageNo) const;
  // The highest number stored.
  int LastPage() const { return lastPage_; }
  // Whether the page was stored, whether or not it can still be read.
  bool Holds(int pageNo) const;
  // The pages that it holds.
  int Count() const { return count_; }
  // The file where the page lies if it is not in memory, with the other pages beyond memory.
  Path FileName(int pageNo) const;
  // Never fails: what cannot be deleted is left behind.
  void Clear() noexcept;

 private:
  int PagesInMemoryLimit();
  const Path& Folder() const;
  void Spill(int pageNo, ByteView page);

  // Where a page lies in the file.
  struct Place {
    uint64_t offset = 0;
    size_t size = 0;
  };

  // By number; nothing for a page before the first one stored.
  std::vector<std::optional<Bytes>> compressed_;
  int lastPage_ = 0;
  int count_ = 0;
  // By number beyond the pages in memory. A page stored again is written anew at the end.
  std::vector<std::optional<Place>> places_;
  uint64_t spillEnd_ = 0;  // Of the file, as far as the store knows.
  // Both are settled on first need and hold until Clear, whatever the settings do meanwhile.
  std::optional<int> limit_;
  mutable Path folder_;
  bool folderMade_ = false;
};

}  // namespace pq::pqModel
