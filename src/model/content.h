// A generated document: a model that holds one page at a time, and the store of all its pages.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "model/model.h"
#include "model/pageStore.h"

namespace pq {
class IpqContentIntf;
}

namespace pq::pqModel {

class ContentAdapter;

PQ_EXCEPTION(EMissingPage, Exception);

// Receives each page of a document as soon as it has been stored, while its lines are still those
// of the content, numbered from 1.
using PageSink = std::function<void(int pageNo)>;

class TpqContent final : public TpqModel {
 public:
  TpqContent();
  ~TpqContent() override;

  // The engine sets these three. Loading a page fills its placeholders in from them, under the
  // options that use placeholders.
  int TotalPages = 0;
  // From the text of a placeholder cell, such as "^金额", to its final text. For "`总页码" and
  // "`总页" only the presence of the name counts.
  std::map<Text, Text, LessIgnoringCase> MacroValues;
  // Besides the last, the pages that show the other values. Elsewhere such a cell is left empty.
  std::set<int> ValuePages;

  // Lays the lines out and stores them, with the settings, as page `pageNo` (from 1).
  void StorePage(int pageNo, StoreAs how = StoreAs::kNewPage);
  // Replaces lines and settings by those of a stored page, ready to be painted. Throws
  // EMissingPage, changing nothing, when there is no such page.
  void RestorePage(int pageNo);
  // Makes the lines just stored as page `pageNo` what RestorePage would make of them, without
  // reading them back. False, changing nothing, while a later page may still change the values
  // that this one shows.
  bool FinishStoredPage(int pageNo);
  // The same for a window: a missing page is reported in an error box, and the result is false.
  bool LoadPage(int pageNo);
  int StoredPageCount() const { return pages_.LastPage(); }
  // Where a page lies that is not kept in memory.
  Path PageFileName(int pageNo) const { return pages_.FileName(pageNo); }

  // Frees the lines, the stored pages with their files, and the placeholder values.
  void Clear();
  // Lays the lines out and returns the height of a page that just holds them.
  int ContentHeight();

  // The host's view, which lives as long as the content.
  IpqContentIntf* Intf();

 private:
  bool FillPlaceholders(int pageNo, int lastPage);
  std::optional<Text> PlaceholderValue(const Text& placeholder, int pageNo, int lastPage) const;

  PageStore pages_;
  std::unique_ptr<ContentAdapter> adapter_;
};

}  // namespace pq::pqModel
