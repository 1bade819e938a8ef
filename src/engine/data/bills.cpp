/*
 * Decides which bills are laid out and which detail rows belong to each. Split styles get a bill
 * per group, several voucher records a bill per voucher, and anything else a bill per master
 * record. All three routes start from BillOfAllRows and narrow its ranges where needed, so a new
 * field of Bill gets its common value there. Whether master records are vouchers is read from the
 * data, not from the style.
 */
#include "engine/data/bills.h"

#include "engine/errors.h"

namespace pq::pqEngine {
namespace {

using pqClientDB::TpqClientDataSet;

// The STARTREC field alone decides; a missing ENDREC shows up as an exception when the rows are
// read.
bool IsVoucherMode(const TpqClientDataSet& master) {
  return master.RecordCount() > 0 && master.FindField("STARTREC"_t);
}

// Those of the rows STARTREC to ENDREC that exist.
Range VoucherRows(const ReportData& data, int masterRow) {
  const auto recNo = [&](const Text& name) {
    const std::optional<int> field = data.Master().FindField(name);
    if (!field) throw Exception(Format("字段“%s”不存在"_t, name));
    return data.Master().AsInteger(masterRow, *field);
  };
  return WithErrorPrefix<EPrepareError>("获取凭证打印数据列表信息时出错:"_t, [&] {
    const int64_t count = data.Detail().RecordCount();
    // Records count from 1 with ENDREC included, a Range from 0 with its end excluded: 3 to 5
    // becomes {2, 5}. The limit of count + 1 lets a start past the last row give an empty range at
    // the end.
    const int64_t first = std::clamp<int64_t>(recNo("STARTREC"_t), 1, count + 1) - 1;
    // The lower bound first turns an ENDREC before STARTREC into an empty range, and first never
    // exceeds count, as clamp requires.
    const int64_t end = std::clamp(recNo("ENDREC"_t), first, count);
    return Range{static_cast<int>(first), static_cast<int>(end)};
  });
}

// In voucher mode masterRow must be an existing record, since its STARTREC and ENDREC are read
// here.
Bill BillOfAllRows(const ReportData& data, int masterRow) {
  const Range allRows{0, data.Detail().RecordCount()};
  const bool isVoucher = IsVoucherMode(data.Master());
  return {.masterRow = masterRow,
          .rows = allRows,
          .grandTotalRows = isVoucher ? VoucherRows(data, masterRow) : allRows,
          .isVoucher = isVoucher};
}

// The rows of all groups of the voucher of `group`.
Range VoucherOfGroup(const TpqFenDanList& groups, int group) {
  // Walks outwards from the group while the neighbours have the same VoucherRow, so the groups of
  // a voucher must be adjacent. For VoucherRows 0, 0, 1, group 1 gives the rows of groups 0 and 1.
  const int voucher = groups.Items(group).VoucherRow;
  int first = group;
  while (first > 0 && groups.Items(first - 1).VoucherRow == voucher) --first;
  int end = group + 1;
  while (end < groups.Count() && groups.Items(end).VoucherRow == voucher) ++end;
  return {groups.RowsBefore(first), groups.RowsBefore(end)};
}

std::vector<Bill> BillsOfGroups(const ReportData& data, const pqModel::TpqModel& style) {
  // Only where the rows follow from the page height do the groups take the master records in turn.
  const int lastMasterRow =
      style.Print.AutoCalLineCount ? std::max(data.Master().RecordCount() - 1, 0) : 0;
  // A single voucher does not count here: its groups keep the grand total rows from BillOfAllRows
  // and a running total start of 0.
  const bool areVouchers = IsVoucherMode(data.Master()) && data.Master().RecordCount() > 1;
  const TpqFenDanList& groups = data.SplitList();
  std::vector<Bill> bills;
  for (int group = 0; group < groups.Count(); ++group) {
    // When the groups outnumber the master records, the last record repeats: three groups over two
    // records take 0, 1, 1.
    const int masterRow =
        areVouchers ? groups.Items(group).VoucherRow : std::min(group, lastMasterRow);
    Bill& bill = bills.emplace_back(BillOfAllRows(data, masterRow));
    bill.rows = {groups.RowsBefore(group), groups.RowsBefore(group + 1)};
    bill.key = groups.Items(group).Key;
    if (areVouchers) {
      // Groups of one voucher share its rows for the grand total and its first row as the running
      // total start, although each bill holds just its own rows.
      bill.grandTotalRows = VoucherOfGroup(groups, group);
      bill.runningTotalStart = bill.grandTotalRows.first;
    }
  }
  // Without groups one bill still covers all rows, which keeps the list from being empty.
  if (bills.empty()) bills.push_back(BillOfAllRows(data, 0));
  return bills;
}

std::vector<Bill> BillsOfVouchers(const ReportData& data) {
  std::vector<Bill> bills;
  for (int masterRow = 0; masterRow < data.Master().RecordCount(); ++masterRow) {
    Bill& bill = bills.emplace_back(BillOfAllRows(data, masterRow));
    bill.rows = bill.grandTotalRows;
    bill.runningTotalStart = bill.rows.first;
  }
  return bills;
}

}  // namespace

// The index in the result is the master row. A single voucher is listed too, unlike in the test
// for BillsOfVouchers.
std::vector<Range> RowsOfVouchers(const ReportData& data) {
  std::vector<Range> vouchers;
  if (!IsVoucherMode(data.Master())) return vouchers;
  for (int masterRow = 0; masterRow < data.Master().RecordCount(); ++masterRow) {
    vouchers.push_back(VoucherRows(data, masterRow));
  }
  return vouchers;
}

std::vector<Bill> ListBills(const ReportData& data, const pqModel::TpqModel& style) {
  const int masterCount = data.Master().RecordCount();
  // Splitting takes precedence over vouchers, which BillsOfGroups handles itself.
  if (style.IsFenDanOnly()) return BillsOfGroups(data, style);
  if (masterCount > 1 && IsVoucherMode(data.Master())) return BillsOfVouchers(data);

  std::vector<Bill> bills;
  // An empty master set still gives one bill, with masterRow 0. A lone voucher also comes here:
  // its bill holds all detail rows, while its grand total covers STARTREC to ENDREC.
  const int count = style.Print.OnePage ? 1 : std::max(masterCount, 1);
  for (int masterRow = 0; masterRow < count; ++masterRow) {
    bills.push_back(BillOfAllRows(data, masterRow));
  }
  return bills;
}

}  // namespace pq::pqEngine
