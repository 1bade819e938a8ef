// Compares the styles of a store with those on the template server, and moves them either way.
#pragma once

#include <functional>
#include <optional>
#include <set>

#include "store/exchange/decision.h"
#include "store/exchange/pairing.h"
#include "store/pqServiceProx.h"
#include "store/pqStore.h"

namespace pq::exchange {

// A server listens on one of these unless it was set up otherwise.
inline constexpr int kUsualPort = 81;
inline constexpr int kAlternatePort = 8101;

struct ServerAddress {
  Text host;
  int port = kUsualPort;
};

// One style, in the store or on the server or both.
struct TpqItemData {
  // "销售单 (2:针式三联)", with the style's number in the store where it has one.
  Text Caption() const;

  Text TemplateName;   // Without ".QVK".
  int StyleIndex = 0;  // By which the server knows it, or will know it after an upload.
  Text StyleName;
  // Where the store holds it, which may be another index than the server's.
  std::optional<int> storedIndex;
  Comparison comparison;
  bool ticked = false;
};

enum class Direction { kUpload, kDownload };

// A failed call goes through TvlROClient::ShowCallError. The user's version list is written only
// after a completed transfer.
class StyleExchange {
 public:
  explicit StyleExchange(pqStore::TpqTemplateStore& store);

  // Both replace Items. When a style cannot be loaded, the items made before it stay.

  // One item, ticked. A refused connection is tried once more, on the other of the two usual ports
  // if it was on one; Server keeps that port.
  void AnalyseStyle(const Text& templateName, int styleIndex, const Text& styleEntry);
  // The store's numbered styles, then those that only the server has.
  void AnalyseAllStyles();

  // Transfers the ticked ones of `rows`, which point into Items, asks where their state demands it,
  // and tells the user the outcome. `showRow` is called when an item's turn comes and when it has
  // changed. A failure ends the run; what was transferred before stays recorded.
  void TransferTicked(Direction direction, const std::vector<TpqItemData*>& rows,
                      const std::function<void(const TpqItemData&)>& showRow);

  ServerAddress Server;
  std::vector<TpqItemData> Items;

 private:
  using Entry = pqXMLTemplate::TpqTemplateStyleEntity;
  enum class OnRefusal { kFail, kRetry };

  pqServiceProx::ImrMQReptService& Service();
  // Returns what `action` returns, and takes its failure for that of a call.
  auto Calling(auto&& action);

  void ReadLists(OnRefusal onRefusal);
  Text FetchServerList(OnRefusal onRefusal);
  void AddStoreStyle(const Text& templateName, int styleIndex, const Text& description);
  bool AddBasicStyleFrom(const Text& templateName, const Entry& shared);
  void AddServerOnlyStyle(const Text& templateName, const Entry& shared);

  void UploadStyle(TpqItemData& item);
  void DownloadStyle(TpqItemData& item);
  int IndexForNewStyle(const Text& key, int serverIndex);
  void RecordTransfer(TpqItemData& item, ByteView style, int32_t version, const Text& author);

  pqStore::TpqTemplateStore& store_;
  pqServiceProx::TpqROClient client_;
  pqXMLTemplate::TpqXMLTemplate localList_;
  pqXMLTemplate::TpqXMLTemplate serverList_;
  StylePairing pairing_{localList_, serverList_};
  std::set<const Entry*> matched_;  // Of the server's list: those that the store has too.
};

}  // namespace pq::exchange
