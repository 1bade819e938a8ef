// The bill behind every speed figure: A4, margins of 20 mm, 宋体 9 pt and 30 bordered rows a page.
// Each page has a title, the bill number, column headings, its rows, their subtotal and the page
// number; the last one also has the grand total. Texts are UTF-8, lengths pixels at 96 dpi.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pq::ledger {

// Numbered like a cell's alignment.
enum class Align { kLeft, kCenter, kRight };

struct Column {
  std::string_view name;
  int width;
  Align align;
};

inline constexpr std::array<Column, 8> kColumns{{{"行号", 40, Align::kCenter},
                                                 {"编号", 90, Align::kLeft},
                                                 {"品名", 170, Align::kLeft},
                                                 {"单位", 50, Align::kCenter},
                                                 {"数量", 60, Align::kRight},
                                                 {"单价", 70, Align::kRight},
                                                 {"金额", 90, Align::kRight},
                                                 {"备注", 70, Align::kLeft}}};
inline constexpr int kAmountColumn = 6;
inline constexpr int kRemarkColumn = 7;

inline constexpr int kWidth = 640;
// The columns before 金额, which the captions of the totals span.
inline constexpr int kCaptionWidth = 480;
inline constexpr int kLineHeight = 24;
inline constexpr int kRowsPerPage = 30;

inline constexpr std::string_view kTitle = "销售明细账";
inline constexpr std::string_view kBillNumber = "XS-0001";
inline constexpr std::string_view kSubtotalCaption = "本页小计";
inline constexpr std::string_view kTotalCaption = "合计";

// Rows count from 1.
std::array<std::string, kColumns.size()> RowTexts(int row);
int64_t AmountInCents(int row);

// With two decimals.
std::string MoneyText(int64_t cents);

}  // namespace pq::ledger
