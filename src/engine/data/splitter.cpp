/*
 * Divides detail rows into groups by a key taken from one field, and can reduce each group to a
 * summary row. OrganizeSplitConditions derives the keys, collects the rows in a Grouping for each
 * voucher, and returns the rows rearranged so that every group is contiguous, along with the list
 * of groups. BuildSplitSummaryData relies on that arrangement, as it finds a group's rows by the
 * list's running totals alone. Both report failures in their main work as EPrepareError with a
 * prefix.
 */
#include "engine/data/splitter.h"

#include <numeric>
#include <unordered_map>

#include "base/pqUtils.h"
#include "engine/cells/exactSum.h"
#include "engine/errors.h"
#include "engine/range.h"
#include "foundation/vlUtils.h"

namespace pq::pqEngine {
namespace {

using pqClientDB::TpqClientDataSet;

// The characters of `value` that have a byte in first..end.
Text WholeCharacters(const Text& value, int64_t first, int64_t end) {
  Text part;
  // Positions are bytes, but a character is taken whole as soon as one of its bytes lies in the
  // range. In "A客B", where 客 has bytes 1 and 2, the range 2..3 yields 客. A negative `first` starts
  // at the beginning, and an empty range gives an empty text.
  for (size_t at = 0; first < end && at < value.Size() && std::cmp_less(at, end);) {
    const size_t size = value.CharSizeAt(at);
    if (std::cmp_greater(at + size, first)) part += value.Mid(at, size);
    at += size;
  }
  return part;
}

// For "ABCDE", kLeft with begin 2 gives "AB", kRight with end 2 gives "DE", and kMiddle with begin
// 2 and end 3 gives "BC". kRight thus reads `end` as a length, while kMiddle counts both positions
// from 1 and includes the last.
Text SplitKey(const Text& value, const SplitRule& rule) {
  const auto size = static_cast<int64_t>(value.Size());
  switch (rule.mode) {
    case SplitKeyMode::kLeft:
      return WholeCharacters(value, 0, rule.begin);
    case SplitKeyMode::kRight:
      return WholeCharacters(value, size - rule.end, size);
    case SplitKeyMode::kMiddle:
      return WholeCharacters(value, int64_t{rule.begin} - 1, rule.end);
    default:
      return value;
  }
}

// Gathers rows under their keys, in the order in which the keys are first met.
class Grouping {
 public:
  // Rows with the same `identity` form a group, which is called by the `key` of its first row.
  void AddSplitCondition(int dataRow, const Text& key, const Text& identity) {
    // The index offered for a new identity is the size before the push, which is where the new
    // group lands. For a known identity nothing is inserted, and `place` leads to its existing
    // group.
    const auto [place, isNew] = positions_.try_emplace(identity, groups_.size());
    if (isNew) groups_.push_back({key});
    groups_[place->second].dataRows.push_back(dataRow);
  }

  // Its groups' rows in `order`, and the groups in `list`.
  void AppendTo(std::vector<int>& order, TpqFenDanList& list, int voucherRow) const {
    for (const Group& group : groups_) {
      list.Add({group.key, static_cast<int>(group.dataRows.size()), voucherRow});
      order.insert(order.end(), group.dataRows.begin(), group.dataRows.end());
    }
  }

 private:
  struct Group {
    Text key;
    std::vector<int> dataRows;
  };

  std::vector<Group> groups_;
  // Indexes into groups_, which stay valid when the vector grows, as pointers to its elements
  // would not.
  std::unordered_map<Text, size_t> positions_;
};

// The data rows in the order of the split field, and then in that of the set's index.
std::vector<int> RowsSortedByKey(const TpqClientDataSet& detail, int field) {
  const table::Table& data = detail.Data();
  // The split field comes first and ascending; the index keys only decide among rows with equal
  // values in it.
  std::vector<table::SortKey> sortKeys{{field}};
  if (detail.CurrentIndex()) {
    for (const auto& key : detail.CurrentIndex()->keys) {
      sortKeys.push_back({data.FindField(key.fieldName).value(), key.descending});
    }
  }
  return data.SortedRows(sortKeys);
}

Grouping SplitKeysSorted(const TpqClientDataSet& detail, std::span<const int> sortedRows, int field,
                         const SplitRule& rule) {
  Grouping grouping;
  for (const int dataRow : sortedRows) {
    const Text key = SplitKey(detail.Data().AsText(dataRow, field), rule);
    // The upper-case identity puts "ab" and "AB" into one group, shown under the spelling that
    // comes first in sorted order.
    grouping.AddSplitCondition(dataRow, key, key.Upper());
  }
  return grouping;
}

// A blank value takes the key of the row above it: A, blank, B, blank makes two groups of two
// rows. A later A joins the first group again. Case matters here, since the key is its own
// identity.
Grouping SplitKeysIgnoreEmpty(const TpqClientDataSet& detail, Range rows, int field,
                              const SplitRule& rule) {
  Grouping grouping;
  Text key;
  for (int row = rows.first; row < rows.end; ++row) {
    if (Text value = detail.AsText(row, field).Trimmed(); !value.IsEmpty()) key = std::move(value);
    // The key starts empty at each call, so with several vouchers the first row of each one needs
    // a value.
    if (key.IsEmpty()) {
      throw Exception(Format("用“整个字段，但忽略空值”分单模式时第一行数据字段“%s”不能是空值"_t,
                             rule.fieldName));
    }
    grouping.AddSplitCondition(detail.DataRow(row), key, key);
  }
  return grouping;
}

// The data rows `rows` in the order of their ranks.
std::vector<int> SortedWithin(const std::vector<int>& rankOf, Range rows) {
  std::vector<int> within(static_cast<size_t>(rows.end - rows.first));
  std::iota(within.begin(), within.end(), rows.first);
  // Each row has a rank of its own, so there are no ties and the result does not depend on the
  // sort being stable.
  std::ranges::sort(within, {}, [&](int row) { return rankOf[static_cast<size_t>(row)]; });
  return within;
}

// Nothing when a value is no number; an empty text when there was nothing to add but gaps.
std::optional<Text> SumText(const table::Table& data, int field, Range rows) {
  const bool holdsFloats = table::KindOf(data.FieldAt(field).type) == table::Kind::kFloat;
  ExactSum sum;
  bool hasGaps = false;
  for (int row = rows.first; row < rows.end; ++row) {
    const Text value = data.AsText(row, field);
    if (value.IsEmpty()) {
      hasGaps = true;
    } else if (holdsFloats || vlUtils::IsNumeric(value)) {
      sum += vlUtils::TextToFloat(value);
    } else {
      return std::nullopt;
    }
  }
  // With a gap, a zero total stays blank, while zeros without a gap give a written zero. A blank
  // beside 3 still gives 3.
  return hasGaps && sum.Value() == 0 ? Text() : pqUtils::FloatToText(sum.Value());
}

table::Value SumValue(const Text& sum, table::FieldType type) {
  // An integer field cannot take a fraction, so its sum is rounded, 2.5 to 3. An empty sum is
  // passed on as it is.
  if (sum.IsEmpty() || table::KindOf(type) != table::Kind::kInteger) return sum;
  return vlUtils::RoundHalfAway(vlUtils::TextToFloat(sum));
}

table::Value SummaryValue(const table::Table& data, int field, Range rows, const Text& key,
                          bool isSplitField) {
  // The split field names the group, even where it is written in digits.
  if (const auto sum = isSplitField ? std::nullopt : SumText(data, field, rows)) {
    return SumValue(*sum, data.FieldAt(field).type);
  }
  // A field without a sum keeps its first row's value only if that equals the group's key,
  // ignoring case. With the key "AB" cut from "AB12", even the split field becomes null.
  return SameText(data.AsText(rows.first, field), key) ? data.Get(rows.first, field)
                                                       : table::Null();
}

// A sum may be longer than any of its terms.
table::Table WithoutSizeLimits(std::vector<table::Field> fields) {
  for (table::Field& field : fields) field.size = 0;
  return table::Table(fields);
}

}  // namespace

SplitRows OrganizeSplitConditions(const TpqClientDataSet& detail, const SplitRule& rule,
                                  std::span<const Range> vouchers) {
  const std::optional<int> field = detail.Data().FindField(rule.fieldName);
  if (!field) throw Exception(Format("分单字段“%s”不存在"_t, rule.fieldName));

  return WithErrorPrefix<EPrepareError>("组织分单条件时出错："_t, [&] {
    // Without vouchers the whole set is treated as a single part with number 0. The vector must
    // outlive `parts`, which only refers to it.
    const std::vector<Range> whole{{0, detail.RecordCount()}};
    const std::span<const Range> parts = vouchers.empty() ? std::span(whole) : vouchers;
    std::vector<int> sortedRows;
    std::vector<int> rankOf(static_cast<size_t>(detail.RecordCount()));
    // The set is sorted once, and each voucher then orders its own rows by rank. kIgnoreEmpty has
    // to follow the rows as they lie, because a blank refers to the row above, so it leaves the
    // ranks unused.
    if (rule.mode != SplitKeyMode::kIgnoreEmpty) {
      sortedRows = RowsSortedByKey(detail, *field);
      for (size_t rank = 0; rank < sortedRows.size(); ++rank) {
        rankOf[static_cast<size_t>(sortedRows[rank])] = static_cast<int>(rank);
      }
    }
    std::vector<int> order;
    TpqFenDanList groups;
    for (size_t voucher = 0; voucher < parts.size(); ++voucher) {
      // A new Grouping for each voucher keeps groups from crossing vouchers: the same key in two
      // vouchers makes two groups.
      const Grouping grouping =
          rule.mode == SplitKeyMode::kIgnoreEmpty
              ? SplitKeysIgnoreEmpty(detail, parts[voucher], *field, rule)
          : vouchers.empty()
              ? SplitKeysSorted(detail, sortedRows, *field, rule)
              : SplitKeysSorted(detail, SortedWithin(rankOf, parts[voucher]), *field, rule);
      grouping.AppendTo(order, groups, static_cast<int>(voucher));
      // A voucher without rows is printed all the same, as one that is not split.
      if (!vouchers.empty() && parts[voucher].first == parts[voucher].end) {
        groups.Add({{}, 0, static_cast<int>(voucher)});
      }
    }
    // `order` lists only rows that lie in one of the parts, so those outside every voucher are
    // left out.
    return SplitRows{detail.Data().WithRows(order), std::move(groups)};
  });
}

SplitRows BuildSplitSummaryData(const table::Table& rows, const TpqFenDanList& groups,
                                const SplitRule& rule) {
  return WithErrorPrefix<EPrepareError>("形成分单汇总打印数据出错："_t, [&] {
    const std::optional<int> splitField = rows.FindField(rule.fieldName);
    SplitRows summary{WithoutSizeLimits(rows.Fields())};
    for (int group = 0; group < groups.Count(); ++group) {
      const Text& key = groups.Items(group).Key;
      // Groups of 3 and 2 rows give the ranges 0..3 and 3..5; the end of the last group is the
      // list's total.
      const Range range{groups.RowsBefore(group), groups.RowsBefore(group + 1)};
      const int row = summary.rows.AppendRow();
      for (int field = 0; field < rows.FieldCount(); ++field) {
        // A split field that was not found equals no field number, and every column is then summed
        // where it can be.
        summary.rows.Set(row, field, SummaryValue(rows, field, range, key, field == splitField));
      }
      summary.groups.Add({key, 1});
    }
    return summary;
  });
}

}  // namespace pq::pqEngine
