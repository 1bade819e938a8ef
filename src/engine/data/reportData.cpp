/*
 * Holds the master and detail tables of a bill and prepares the detail rows for a style. Every
 * load ends in TakeMaster or TakeDetail, which replace the data together with the state derived
 * from them. OpenData starts again from the delivered rows and then sorts, splits, adds expression
 * fields and summarises, in that order. Each step that changes rows goes through ReplaceDetail,
 * which sets the delivered rows aside the first time, so that they can be restored for the next
 * style and written to the data files.
 */
#include "engine/data/reportData.h"

#include <numeric>

#include "base/dataFiles.h"
#include "base/pqUtils.h"
#include "data/pqDataReader.h"
#include "engine/data/bills.h"
#include "engine/data/detailSort.h"
#include "engine/data/splitter.h"
#include "engine/errors.h"
#include "foundation/vlUtils.h"
#include "platform/table/packet.h"

namespace pq::pqEngine {
namespace {

using pqClientDB::TpqClientDataSet;
using namespace pqDataFiles;

// One record with one field, whose name is a full-width space and whose value is a plain one.
table::Table Placeholder() {
  table::Table blank;
  blank.AddField({"　"_t, table::FieldType::kString, 5});
  blank.Set(blank.AppendRow(), 0, " "_t);
  return blank;
}

// Decided by the columns: only a table without fields is replaced.
table::Table OrPlaceholder(table::Table data) {
  return data.FieldCount() > 0 ? std::move(data) : Placeholder();
}

// When the library gives no names, the table keeps the packet's own and has no captions. The
// prefix `failure` covers both the decoding and the renaming.
ShortenedTable ReadPacket(const Variant& packet, const Text& failure) {
  if (packet.IsEmptyOrNull()) return {Placeholder()};
  return WithErrorPrefix(failure, [&] {
    table::Table data = table::FromVariant(packet);
    const TextList names = GetDataFieldNames(packet);
    return names.empty() ? ShortenedTable{std::move(data)} : ShortenFieldNames(data, names);
  });
}

// The option may hold a field text from which a name can be parsed; when the parse yields none,
// the option is taken as the name itself.
SplitRule SplitRuleOf(const pqModel::PrintOptions& options) {
  const Text name = pqModel::ParseFieldText(options.FenDanField).name;
  return {name.IsEmpty() ? options.FenDanField : name,
          static_cast<SplitKeyMode>(options.FenDanMode), options.FenDanBegin, options.FenDanEnd};
}

}  // namespace

Variant PacketOf(const TpqClientDataSet& set) {
  if (set.Data().FieldCount() == 0) return {};
  return Variant::Blob{table::ToPacket(set.Data())};
}

TextList ReportData::InitialDetailFieldNames() const {
  TextList names;
  for (const table::Field& field : detail_.Data().Fields()) names.push_back(field.name);
  return names;
}

// The packet is decoded before TakeMaster runs, so one that cannot be read leaves the former
// master data in place.
void ReportData::SetMasterData(const Variant& packet) {
  TakeMaster(ReadPacket(packet, "非法表头数据，无法执行打印！\r"_t));
}

void ReportData::SetDetailData(const Variant& packet) {
  TakeDetail(ReadPacket(packet, "非法表体数据，无法执行打印！\r"_t));
}

void ReportData::LoadMasterFile() {
  if (std::optional<table::Table> master = ReadMasterFile()) {
    TakeMaster({std::move(*master)});
  } else {
    SetMasterData({});
  }
}

void ReportData::LoadDetailFile() {
  TakeDetail({ReadDetailFile().value_or(Placeholder())});
  // Set after TakeDetail, which clears it. AddExpressionFields reads it to decide whether to write
  // the files.
  detailCameFromFile_ = true;
}

void ReportData::LoadSavedDocument() {
  SavedDocument saved = ReadSavedDocument();
  if (saved.master) {
    TakeMaster({std::move(*saved.master)});
  } else {
    SetMasterData({});
  }
  TakeDetail({std::move(saved.detail).value_or(Placeholder())});
  detailCameFromFile_ = true;
}

void ReportData::LoadDetailFromURL(const Text& url, int dataFormat, SaveFiles save) {
  TpqClientDataSet loaded;
  pqDataReader::TpqXmlDataReader::LoadFromURL(loaded, url, dataFormat);
  // Loaded into a local set and written before it is taken: when the download or the write throws,
  // the detail set still has its former rows.
  table::Table detail = OrPlaceholder(loaded.TakeData());
  if (save == SaveFiles::kYes) WriteDetailFile(detail);
  TakeDetail({std::move(detail)});
}

void ReportData::LoadDataText(pqDataReader::JsonDocument document, SaveFiles save) {
  TpqClientDataSet loadedMaster;
  TpqClientDataSet loadedDetail;
  pqDataReader::TpqJsonDataReader().LoadData(loadedMaster, loadedDetail, std::move(document));
  // Taken, not copied: a long detail table would stand twice in memory.
  table::Table master = OrPlaceholder(loadedMaster.TakeData());
  table::Table detail = OrPlaceholder(loadedDetail.TakeData());
  if (save == SaveFiles::kYes) WriteDataFiles(master, detail);
  TakeMaster({std::move(master)});
  TakeDetail({std::move(detail)});
}

void ReportData::SaveDataFiles() const {
  WriteDataFiles(OrPlaceholder(master_.Data()), OrPlaceholder(DeliveredDetail()));
}

void ReportData::TakeMaster(ShortenedTable master) {
  // Whichever way the master data come, the settings may have changed since the last.
  pqUtils::LoadWatermarkSettings();
  master_.SetData(std::move(master.data));
  masterCaptions_ = std::move(master.captions);
}

// Everything derived from the former rows goes with them. A savedDetail_ left behind would bring
// the old bill back at the next RestoreDeliveredDetail, and old groups would count rows that are
// gone.
void ReportData::TakeDetail(ShortenedTable detail) {
  detail_.ClearExpressionFields();
  detail_.SetData(std::move(detail.data));
  detailCaptions_ = std::move(detail.captions);
  savedDetail_.reset();
  detailCameFromFile_ = false;
  splitList_.Clear();
}

const table::Table& ReportData::DeliveredDetail() const {
  return savedDetail_ ? *savedDetail_ : detail_.Data();
}

void ReportData::RestoreDeliveredDetail() {
  detail_.ClearExpressionFields();
  // The exchange empties savedDetail_ and hands its table over without a copy. With nothing saved,
  // the detail set already holds the delivered rows.
  if (savedDetail_) detail_.SetData(*std::exchange(savedDetail_, std::nullopt));
  detail_.ClearIndex();
  splitList_.Clear();
}

void ReportData::ReplaceDetail(table::Table rows) {
  // Only the first replacement saves. When sorting, splitting and summarising follow one another,
  // the second and third find savedDetail_ set and leave it, so it never holds an intermediate
  // result.
  if (!savedDetail_) savedDetail_ = detail_.Data();
  detail_.SetData(std::move(rows));
}

void ReportData::OpenData(const pqModel::TpqModel& style) {
  WithErrorPrefix("打开主表或者明细数据集失败："_t, [&] {
    master_.Open();
    detail_.Open();
  });
  master_.First();
  RestoreDeliveredDetail();

  // Taken after the restore, because the ranges number the delivered rows and not those that an
  // earlier style rearranged.
  const std::vector<Range> vouchers = RowsOfVouchers(*this);
  // Sorting precedes splitting, since Split uses the index, or the order within the vouchers, to
  // arrange the rows inside a group. Summarize comes last: it needs the groups from Split and has
  // to see whether expression fields were added.
  if (style.Print.DetailSort()) ApplyDetailSort(style.Print.DetailSortFields, vouchers);
  // A single voucher shows all rows, and so they form its groups.
  if (style.IsFenDan())
    Split(style.Print, vouchers.size() > 1 ? vouchers : std::span<const Range>());
  AddExpressionFields(style.Print.Expressions);
  if (style.IsFenDan() && style.Print.SplitAndCount()) Summarize(style.Print);
}

void ReportData::ApplyDetailSort(const Text& sortText, std::span<const Range> vouchers) {
  pqClientDB::Index index = DetailSortIndex(sortText, detail_.Data());
  // Numbers held as text would sort as text, "10" before "9"; the float columns have to be in
  // place before the index is set.
  if (auto retyped = RetypeNumericFields(detail_.Data(), index)) ReplaceDetail(std::move(*retyped));
  detail_.SetIndex(std::move(index));
  if (!vouchers.empty()) ReplaceDetail(detail_.Data().WithRows(SortedWithinVouchers(vouchers)));
}

// Turns the order of the index into one that keeps each voucher's rows in its own range. If the
// index gives data rows 3, 1, 0, 2, the ranks are 2, 1, 3, 0; with vouchers 0..2 and 2..4 the
// result is 1, 0, 3, 2.
std::vector<int> ReportData::SortedWithinVouchers(std::span<const Range> vouchers) const {
  std::vector<int> rankOf(static_cast<size_t>(detail_.RecordCount()));
  for (int row = 0; row < detail_.RecordCount(); ++row) {
    rankOf[static_cast<size_t>(detail_.DataRow(row))] = row;
  }
  // Rows that no voucher takes keep their places.
  std::vector<int> order(rankOf.size());
  std::iota(order.begin(), order.end(), 0);
  for (const Range& rows : vouchers) {
    std::ranges::sort(order.begin() + rows.first, order.begin() + rows.end, {},
                      [&](int row) { return rankOf[static_cast<size_t>(row)]; });
  }
  return order;
}

void ReportData::Split(const pqModel::PrintOptions& options, std::span<const Range> vouchers) {
  SplitRows split = OrganizeSplitConditions(detail_, SplitRuleOf(options), vouchers);
  // Rows and groups are replaced as a pair: the list only counts rows, so it fits no other
  // arrangement of them.
  ReplaceDetail(std::move(split.rows));
  splitList_ = std::move(split.groups);
}

void ReportData::Summarize(const pqModel::PrintOptions& options) {
  if (detail_.ExpressionCount() > 0) {
    vlUtils::ShowInfo("分单汇总打印不支持计算字段，自定义字段将不起作用，请将自定义字段删除！"_t);
    detail_.ClearExpressionFields();
  }
  // Reads the grouped rows and splitList_ before both are overwritten. Afterwards each group has
  // exactly one row.
  SplitRows summary = BuildSplitSummaryData(detail_.Data(), splitList_, SplitRuleOf(options));
  ReplaceDetail(std::move(summary.rows));
  splitList_ = std::move(summary.groups);
}

void ReportData::AddExpressionFields(const std::vector<pqModel::TExpressInfo>& expressions) {
  if (expressions.empty() && detail_.ExpressionCount() == 0) return;

  WithErrorPrefix<EPrepareError>("添加表达式错误："_t, [&] {
    detail_.Open();
    // Remembered because clearing the expression fields may drop the index; it is set again only
    // if it is gone.
    const std::optional<pqClientDB::Index> index = detail_.CurrentIndex();
    detail_.ClearExpressionFields();
    if (index && !detail_.CurrentIndex()) detail_.SetIndex(*index);
    // With the header, since the one in the folder may be another bill's. Rows from the folder are
    // not written back: the copy would hide the next bill of a host that writes the XML form.
    if (!expressions.empty() && !detailCameFromFile_) SaveDataFiles();
    for (const pqModel::TExpressInfo& info : expressions) {
      detail_.AddExpressionField(info.Name, info.Expression,
                                 static_cast<table::FieldType>(info.DataType));
    }
    detail_.First();  // Shows up an expression that cannot be computed.
  });
}

}  // namespace pq::pqEngine
