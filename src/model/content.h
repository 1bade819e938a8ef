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

// Receives each page of a document, numbered from 1, as soon as its lines are complete and while
// they are still those of the content. True when the page needs no storing: the sink has taken it,
// or stored it itself. False to have it stored.
using PageSink = std::function<bool(int pageNo)>;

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
  // Lays out the lines of page `pageNo`, complete and stored or not, and makes them what
  // RestorePage would make of them once stored. False, having filled in nothing, while a later page
  // may still change the values that this one shows.
  bool FinishPage(int pageNo);
  // The same for a window: a missing page is reported in an error box, and the result is false.
  bool LoadPage(int pageNo);
  int StoredPageCount() const { return pages_.LastPage(); }
  // Whether the page was stored, whether or not it can still be read.
  bool HoldsPage(int pageNo) const { return pages_.Holds(pageNo); }
  // Whether each of the TotalPages was stored.
  bool HoldsAllPages() const { return pages_.Count() == TotalPages; }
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
