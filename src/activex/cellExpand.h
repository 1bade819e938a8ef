// Cells that a page wants divided into several, such as one column into a column for each size.
#pragma once

#include <map>

#include "platform/variant/variant.h"
#include "pq/pqReportIntf.h"

namespace pq::cellExpand {

enum class Band { kHeader, kDetail, kFooter };

struct TpqCellExpandInfo {
  Text Name;      // The text of the cell.
  Variant Value;  // An array with the texts of the cells that take its place.
};

// The data writer fills it; the engines of all controls apply it. For the host's thread only.
class TpqCellExpand {
 public:
  void AddItem(Band band, Text name, Variant value);
  // Also switches expansion off.
  void Clear();

  // While expansion is active, has `report` apply it before each generation of pages.
  void AttachTo(IpqReport& report);
  void Apply(IpqReport& report) const;

  bool Active = false;

 private:
  static void ExpandCallback(void* self, IpqReport* report);

  std::map<Band, std::vector<TpqCellExpandInfo>> items_;
};

// The one of the process. It is never destroyed, so an engine may call back at any time.
TpqCellExpand& CellExpand();

}  // namespace pq::cellExpand
