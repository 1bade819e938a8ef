// References to data in the text of a cell: "@单据编号", "#数量", "!!金额", "/^金额2", "`页码".
#pragma once

#include "platform/text/text.h"

namespace pq::pqModel {

// In the order in which the field dialog lists them.
enum class FieldKind {
  kMaster,  // @
  kDetail,
  kSystem,  // `
};

// How the value of a detail field is taken; likewise in the dialog's order.
enum class ValueType {
  kRowValue,              // #
  kPageTotal,             // !
  kPageTotalCapitals,     // !!
  kGrandTotal,            // ^
  kGrandTotalCapitals,    // ~
  kRunningTotal,          // *
  kRunningTotalCapitals,  // **
  kGroupTotal,            // |
};

inline constexpr int kNoDigit = -1;

struct FieldReference {
  FieldKind kind = FieldKind::kDetail;
  ValueType valueType = ValueType::kRowValue;
  int digitIndex = kNoDigit;  // One digit of the amount: 0 is 分, 2 is 元, 12 is 百亿.
  Text name;                  // Empty when the text is no reference.

  friend bool operator==(const FieldReference&, const FieldReference&) = default;
};

// A text such as "/件", which only begins like a digit form, is no reference.
FieldReference ParseFieldText(const Text& text);
Text BuildFieldText(const FieldReference& reference);

bool HasFieldPrefix(const Text& text);
// Begins with "#".
bool IsDataField(const Text& text);
// Begins like a total or a digit form.
bool IsSummaryField(const Text& text);

bool IsInCapitals(ValueType type);
// The captions of the digit indexes 0 to 12, then that of the whole value.
TextList DigitCaptions(ValueType type);

enum class SystemField {
  kPageNumber,       // 页码
  kTime,             // 时间
  kDate,             // 日期
  kTimeAndDate,      // 时间日期
  kPageOfTotal,      // 总页码
  kVoucherNumber,    // 凭证分号
  kYear,             // 年
  kMonth,            // 月
  kDay,              // 日
  kTotalPages,       // 总页
  kRowsOnPage,       // 本页行数
  kRowNumberOnPage,  // 本页行号
  kDateAndTime,      // 日期时间
  kSplitKey,         // 分单字段
  kTotalRows,        // 总行数
  kUnknown,
};

// Their names, in that order.
const TextList& SystemFields();
SystemField SystemFieldIndex(const Text& name);

}  // namespace pq::pqModel
