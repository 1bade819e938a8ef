/*
 * Matches the styles of the store with the server's version list, then carries the ticked ones
 * across. An analysis reads both lists, pairs each stored style with a server index and puts the
 * result of the comparison into Items. A transfer works from those items alone, so an analysis has
 * to come first. Once the data has moved, the user's list and the item are brought up to date
 * together. The set of matched entries points into the server's list and lives only as long as
 * that list is not read again.
 */
#include "store/exchange/styleExchange.h"

#include "base/pqProgressor.h"
#include "foundation/vlNetUtils.h"
#include "model/template.h"
#include "platform/core/scope.h"
#include "platform/text/commaText.h"
#include "platform/text/numbers.h"
#include "store/styleEntries.h"
#include "store/templateName.h"

namespace pq::exchange {
namespace {

using pqProgressor::TpqProgressor;
using pqXMLTemplate::CreateIfMissing;
using pqXMLTemplate::TpqXMLTemplate;

// With its extension, because the store would take the end of a name such as "A.B" for one.
Text KeyOf(const Text& templateName) {
  return templateName.IsEmpty() ? Text() : templateName + ".QVK"_t;
}

// 81 gives 8101 and 8101 gives 81. Another port, say 9000, comes back unchanged, so the retry goes
// to the same address.
int OtherPort(int port) {
  if (port == kUsualPort) return kAlternatePort;
  return port == kAlternatePort ? kUsualPort : port;
}

// Comparing or uploading a style must not make it the one that its template prints with.
std::optional<Bytes> PeekStyle(pqStore::TpqTemplateStore& store, const Text& key, int index) {
  // Needs its name: an unnamed temporary would end before the load on the next line.
  const ScopedValue tracking(store.TrackSelectedStyle, false);
  return store.LoadStyle(key, index);
}

void RequireLoadable(ByteView style) {
  // The template is thrown away at once. Only an exception from loading it matters, which keeps
  // the caller from going on.
  pqModel::TpqTemplate().LoadFromStream(style, pqModel::PaperUse::kKeepPaper);
}

}  // namespace

Text TpqItemData::Caption() const {
  // Indices count from 0 but captions from 1, so stored index 1 shows as 2.
  return Format("%s (%d:%s)"_t, TemplateName, int64_t{storedIndex.value_or(StyleIndex)} + 1,
                StyleName);
}

StyleExchange::StyleExchange(pqStore::TpqTemplateStore& store) : store_(store) {
  localList_.FileName = "ZOVOLocal.xml";
}

pqServiceProx::ImrMQReptService& StyleExchange::Service() {
  return client_.GetReportService(Server.host, Server.port);
}

// Catches every std::exception of the action, including one from checking or saving a downloaded
// style. The handler has no value to give back, so it relies on ShowCallError not returning.
auto StyleExchange::Calling(auto&& action) {
  try {
    return action();
  } catch (const std::exception& error) {
    client_.ShowCallError(error);
  }
}

void StyleExchange::AnalyseStyle(const Text& templateName, int styleIndex, const Text& styleEntry) {
  ReadLists(OnRefusal::kRetry);
  const TpqProgressor progress("正在分析数据"_t, 1);
  AddStoreStyle(templateName, styleIndex, pqStore::DescriptionOf(styleEntry, styleIndex));
  Items.back().ticked = true;
}

void StyleExchange::AnalyseAllStyles() {
  ReadLists(OnRefusal::kFail);
  TpqProgressor progress("正在分析数据"_t, 0);
  const TextList lines = store_.ExportStyleList();
  progress.SetMax(static_cast<int>(lines.size()));
  for (const Text& line : lines) {
    const TextList fields = ParseCommaText(line);
    Assert(fields.size() == 3);
    AddStoreStyle(fields[0], ToInt(fields[1]), fields[2]);
    progress.StepIt();
  }

  // This pass needs the first one finished, because only then does matched_ hold all server
  // entries that belong to a stored style.
  const auto templates = serverList_.Templates();
  progress.SetPosition(0);
  progress.SetMax(static_cast<int>(templates.size()));
  for (const auto* entity : templates) {
    for (const Entry* shared : entity->Styles()) {
      // The server's basic styles are not offered here. One appears only when a stored style was
      // paired with it.
      if (shared->StyleIndex == 0 || matched_.contains(shared)) continue;
      if (!AddBasicStyleFrom(entity->TemplateName(), *shared)) {
        AddServerOnlyStyle(entity->TemplateName(), *shared);
      }
    }
    progress.StepIt();
  }
}

// A numbered style of the server's may have become the basic style of a template that was new here,
// which the store's list of numbered styles does not show.
bool StyleExchange::AddBasicStyleFrom(const Text& templateName, const Entry& shared) {
  // Say the server's style 3 was downloaded for a new template: it was stored as 0 with 3
  // recorded. It is then listed as a stored style, not as one that only the server has.
  const Entry* const local = pairing_.RecordedFor(templateName, shared.StyleIndex);
  if (local == nullptr || local->StyleIndex != 0) return false;
  // The record can outlast the template. Once the store has no style of it, the style counts as
  // being on the server only.
  if (store_.GetStyleCount(KeyOf(templateName)) == 0) return false;
  AddStoreStyle(templateName, 0, local->StyleName());
  return true;
}

void StyleExchange::ReadLists(OnRefusal onRefusal) {
  Items.clear();
  // Cleared before the server's list is replaced, since these pointers would then lead to entries
  // that are gone.
  matched_.clear();
  localList_.Load();
  serverList_.LoadFromString(Calling([&] { return FetchServerList(onRefusal); }));
  // Comes after both lists are in, because numbers given out for the old lists mean nothing for
  // the new ones.
  pairing_.Reset();
}

Text StyleExchange::FetchServerList(OnRefusal onRefusal) {
  try {
    return Service().GetTemplateListData();
  } catch (const remote::EConnectionRefused&) {
    if (onRefusal == OnRefusal::kFail) throw;
    // Changed before the second attempt, so later calls use this port as well. A second refusal is
    // not caught here and goes out to Calling.
    Server.port = OtherPort(Server.port);
    return Service().GetTemplateListData();
  }
}

void StyleExchange::AddStoreStyle(const Text& templateName, int styleIndex,
                                  const Text& description) {
  const Text name = TpqXMLTemplate::NormalizeTemplateName(templateName);
  // A numbered style that the store no longer has is compared as empty data instead of ending the
  // analysis.
  const Bytes style = PeekStyle(store_, KeyOf(name), styleIndex).value_or(Bytes());
  Entry* const local = localList_.FindStyle(name, styleIndex, CreateIfMissing::kYes);
  local->SetStyleName(description);
  local->CheckSum = TpqXMLTemplate::StreamCheckSum(style);
  // Marks the list without writing it. The next completed transfer saves this entry along with its
  // own, and without one the change is dropped when the list is loaded again.
  localList_.SetModified();

  // Both indices are kept: for a style stored as 2 with 5 recorded, StyleIndex becomes 5 and
  // storedIndex 2.
  const int sharedIndex = pairing_.SharedIndexOf(name, *local);
  const Entry* const shared = serverList_.FindStyle(name, sharedIndex);
  if (shared != nullptr) matched_.insert(shared);
  Items.push_back({.TemplateName = name,
                   .StyleIndex = sharedIndex,
                   .StyleName = local->StyleName(),
                   .storedIndex = styleIndex,
                   .comparison = CompareStyle(local, shared)});
}

void StyleExchange::AddServerOnlyStyle(const Text& templateName, const Entry& shared) {
  // storedIndex stays empty, which makes a later download choose a free index.
  Items.push_back({.TemplateName = templateName,
                   .StyleIndex = shared.StyleIndex,
                   .StyleName = shared.StyleName(),
                   .comparison = CompareStyle(nullptr, &shared)});
}

void StyleExchange::TransferTicked(Direction direction, const std::vector<TpqItemData*>& rows,
                                   const std::function<void(const TpqItemData&)>& showRow) {
  const bool isUpload = direction == Direction::kUpload;
  const Text& verb = isUpload ? "上传"_t : "下载"_t;
  TpqProgressor progress;
  progress.SetMax(static_cast<int>(rows.size()));
  if (rows.size() > 1) progress.Start("正在"_t + verb);

  TextList refusals;
  bool anyCompleted = false;
  for (TpqItemData* item : rows) {
    // Counts unticked rows too, as the maximum is the number of all rows.
    progress.StepIt();
    if (!item->ticked) continue;
    showRow(*item);
    const Comparison& found = item->comparison;
    const Text subject = Format("%s %s"_t, item->Caption(), found.Status);
    const TransferState state = isUpload ? found.UploadState : found.DownloadState;
    // A refusal does not stop the run. Its text is kept for one message at the end, whereas a
    // question that the user declines leaves no trace in the outcome.
    if (state == TransferState::kRefuse) {
      refusals.push_back(Format("%s，不能%s"_t, subject, verb));
    } else if (state == TransferState::kAtOnce ||
               vlUtils::ConfirmFmt("%s，您确定%s吗？"_t, subject, verb)) {
      isUpload ? UploadStyle(*item) : DownloadStyle(*item);
      showRow(*item);
      anyCompleted = true;
    }
  }
  progress.Finish();

  // Refusals take the place of the success message, even when other rows went through.
  if (!refusals.empty()) {
    vlUtils::ShowInfo(Join(refusals, "\r"_t));
  } else if (anyCompleted) {
    vlUtils::ShowInfo(verb + "成功"_t);
  }
}

void StyleExchange::UploadStyle(TpqItemData& item) {
  const Text key = KeyOf(item.TemplateName);
  // An item without a stored index ends here with an exception, so the index can be read unchecked
  // further down.
  const std::optional<Bytes> style = PeekStyle(store_, key, item.storedIndex.value());
  if (!style) throw Exception(Format("%s 在本机不存在，不能上传"_t, item.Caption()));
  const Bytes posData = store_.LoadPosData(key, *item.storedIndex);
  const Text author = vlNetUtils::GetComputerName();
  const int32_t version = Calling([&] {
    return Service().CommitTemplate(item.TemplateName, item.StyleIndex,
                                    TpqXMLTemplate::StyleNameText(item.StyleIndex, item.StyleName),
                                    author, *style, posData);
  });
  // Uses the very bytes that were sent, so the recorded checksum belongs to the version the server
  // returned.
  RecordTransfer(item, *style, version, author);
}

void StyleExchange::DownloadStyle(TpqItemData& item) {
  const pqServiceProx::CheckedOutStyle shared = Calling([&] {
    const Text key = pqStore::NormalTemplateName(KeyOf(item.TemplateName));
    auto style = Service().CheckOutTemplate(item.TemplateName, item.StyleIndex);
    // Must precede the save: data that cannot be loaded then never replaces a stored style.
    RequireLoadable(style.reportData);
    const int index = item.storedIndex ? *item.storedIndex : IndexForNewStyle(key, item.StyleIndex);
    store_.SaveStyleWithPosData(key, index, pqStore::MakeEntry(index, item.StyleName),
                                style.reportData, style.posData);
    // Set only after the save has succeeded, and needed by RecordTransfer, which reads it
    // unchecked.
    item.storedIndex = index;
    return style;
  });
  RecordTransfer(item, shared.reportData, shared.version, shared.lastAuthor);
}

// The server's index, or the next after the template's styles when that is lower. Nobody is asked
// about a new style, so it must not land on one that is stored.
int StyleExchange::IndexForNewStyle(const Text& key, int serverIndex) {
  const int count = store_.GetStyleCount(key);
  // The first style of a template has to be the basic one, whatever its number on the server.
  if (count == 0) return 0;
  // With styles 0, 1 and 2 stored, server index 7 is lowered to 3, which is free. Server index 2
  // is taken, so the loop moves it on to 3. One pass is enough because the entries ascend.
  int index = std::min(serverIndex, count);
  for (const Text& entry : store_.GetStyleList(key)) {  // They ascend.
    if (pqStore::StyleIndexOfEntry(entry) == index) ++index;
  }
  return index;
}

void StyleExchange::RecordTransfer(TpqItemData& item, ByteView style, int32_t version,
                                   const Text& author) {
  Entry* const local =
      localList_.FindStyle(item.TemplateName, *item.storedIndex, CreateIfMissing::kYes);
  // The template cannot be missing, as the call before has created it where necessary.
  StylePairing::Record(*localList_.FindTemplate(item.TemplateName), *local, item.StyleIndex);
  local->SetCommittedVersion(version);
  local->SetStyleName(item.StyleName);
  local->CheckSum = TpqXMLTemplate::StreamCheckSum(style);
  local->LastAuthor = author;
  localList_.SetModified();
  localList_.SaveIfModified();
  // Both sides now hold the same style, so the entry is compared with itself and the server's list
  // need not be fetched again. That list keeps its old entry until the next analysis.
  item.comparison = CompareStyle(local, local);
}

}  // namespace pq::exchange
