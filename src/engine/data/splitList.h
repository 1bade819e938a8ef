#pragma once

#include <vector>

#include "platform/text/text.h"

namespace pq::pqEngine {

// One group of a split bill.
struct TpqFenDanItem {
  Text Key;
  int RowCount = 0;
  // The master record of the voucher whose rows it groups; 0 where the records are no vouchers.
  int VoucherRow = 0;

  friend bool operator==(const TpqFenDanItem&, const TpqFenDanItem&) = default;
};

// The groups in the order in which their rows lie in the detail set.
class TpqFenDanList {
 public:
  void Clear() { *this = {}; }
  void Add(TpqFenDanItem item);

  int Count() const { return static_cast<int>(items_.size()); }
  const TpqFenDanItem& Items(int index) const;
  // -1 when there is none.
  int IndexOfItem(const TpqFenDanItem& item) const;
  // The rows of all groups before this one.
  int RowsBefore(int index) const;
  // Null when there is none.
  const TpqFenDanItem* FindByKey(const Text& key) const;

 private:
  std::vector<TpqFenDanItem> items_;
  std::vector<int> rowsBefore_{0};
};

}  // namespace pq::pqEngine
