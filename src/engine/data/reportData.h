#pragma once

#include <optional>

#include "data/pqClientDB.h"
#include "data/pqDataReader.h"
#include "engine/data/fieldNames.h"
#include "engine/data/splitList.h"
#include "engine/range.h"
#include "model/model.h"

namespace pq::pqEngine {

// Whether loaded data are also written to the data files.
enum class SaveFiles { kNo, kYes };

// The data fields and rows of `set` as a data packet; an empty variant when it has no data.
Variant PacketOf(const pqClientDB::TpqClientDataSet& set);

// The master and the detail set of one bill: where they come from, and what a style makes of them.
//
// Where there are no data (an empty packet, no file, a document without rows) a set gets one blank
// record, so that one bill is still printed. A load that fails changes neither sets nor files.
class ReportData {
 public:
  ReportData() { detail_.SetMasterDataSet(&master_); }

  pqClientDB::TpqClientDataSet& Master() { return master_; }
  pqClientDB::TpqClientDataSet& Detail() { return detail_; }
  const pqClientDB::TpqClientDataSet& Master() const { return master_; }
  const pqClientDB::TpqClientDataSet& Detail() const { return detail_; }
  const CaptionMap& MasterCaptions() const { return masterCaptions_; }
  const CaptionMap& DetailCaptions() const { return detailCaptions_; }
  TextList InitialDetailFieldNames() const;

  void SetMasterData(const Variant& packet);
  void SetDetailData(const Variant& packet);
  void LoadMasterFile();
  void LoadDetailFile();
  // Both, as this process saved them last (see ReadSavedDocument).
  void LoadSavedDocument();
  void LoadDetailFromURL(const Text& url, int dataFormat, SaveFiles save);
  void LoadDataText(pqDataReader::JsonDocument document, SaveFiles save);
  // Writes the rows as they were delivered.
  void SaveDataFiles() const;

  // Sorts, groups, extends and summarises the detail rows as `style` asks, always beginning with
  // the rows as they were delivered.
  void OpenData(const pqModel::TpqModel& style);
  // In place of those that the detail set has.
  void AddExpressionFields(const std::vector<pqModel::TExpressInfo>& expressions);
  // The groups that OpenData has formed; none for a style that does not split.
  const TpqFenDanList& SplitList() const { return splitList_; }

 private:
  void TakeMaster(ShortenedTable master);
  void TakeDetail(ShortenedTable detail);
  const table::Table& DeliveredDetail() const;
  void RestoreDeliveredDetail();
  void ReplaceDetail(table::Table rows);
  // Each voucher keeps its rows: they are sorted within it, in place, and the set has no index.
  void ApplyDetailSort(const Text& sortText, std::span<const Range> vouchers);
  std::vector<int> SortedWithinVouchers(std::span<const Range> vouchers) const;
  void Split(const pqModel::PrintOptions& options, std::span<const Range> vouchers);
  void Summarize(const pqModel::PrintOptions& options);

  pqClientDB::TpqClientDataSet master_;
  pqClientDB::TpqClientDataSet detail_;
  CaptionMap masterCaptions_;
  CaptionMap detailCaptions_;
  // The delivered rows, while the detail set holds others that were made of them.
  std::optional<table::Table> savedDetail_;
  bool detailCameFromFile_ = false;
  TpqFenDanList splitList_;
};

}  // namespace pq::pqEngine
