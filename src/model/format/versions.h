// What the writer and the reader of the style format agree on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/cell.h"

namespace pq::pqSerializer {

// Each version is named after what it added.
enum Version : uint16_t {
  kOldest = 0xAA55,
  kNumberFormats = 0xAA56,
  kSplitBills = 0xAA57,  // Pictures too.
  kMoneyFlags = 0xAA58,
  kWideNumberFormats = 0xAA60,
  kCellWordWrap = 0xAA61,
  kCellExpressions = 0xAA62,  // Exists in both layouts.
  kLongStrings = 0xAA63,
  kPresentLayoutOnly = 0xAB64,
  kPaperBin = 0xAB65,
  kLineKinds = 0xAB66,
  kBorderColors = 0xAB67,
  kSortFields = 0xAB68,
  kSortOrders = 0xAB69,
  kGridLineOption = 0xAB70,
  kPadding = 0xAB71,
  kAutoLineCount = 0xAB72,
  kCopies = 0xAB73,
  kNewest = kCopies,
};

// The bytes that end a stream of the present layout, after its last field. No reader looks at them,
// but a stream without them has been cut.
inline constexpr size_t kClosingSize = 17;

// A value that the reader tests, with its name in the message.
struct Limits {
  const char* caption;
  int least;
  int most;

  bool Admit(int value) const { return value >= least && value <= most; }
};

inline constexpr Limits kScaleLimits{"ReportScale", 0, 1000};
inline constexpr Limits kLineCountLimits{"行数", 0, 65536};
inline constexpr Limits kCellCountLimits{"列数", 0, 65536};
inline constexpr Limits kStartPageLimits{"起始页号", -100, 65536};

// The order of a cell's borders in the present layout. Their colours, and the borders of the legacy
// layout, are in the order of Side.
inline constexpr std::array kBorderOrder{pqModel::Side::kTop, pqModel::Side::kLeft,
                                         pqModel::Side::kRight, pqModel::Side::kBottom};

}  // namespace pq::pqSerializer
