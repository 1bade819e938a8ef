#include "activex/cellExpand.h"

#include "platform/variant/interfaces.h"

namespace pq::cellExpand {
namespace {

void Expand(IpqTemplateIntf& style, Band band, const TpqCellExpandInfo& item) {
  const ShortString name = ToShortString(item.Name);
  const LentVariant values(item.Value);
  switch (band) {
    case Band::kHeader:
      return style.ExpandHeaderCell(name, values.View());
    case Band::kDetail:
      return style.ExpandDetailCell(name, values.View());
    case Band::kFooter:
      return style.ExpandFooterCell(name, values.View());
  }
}

}  // namespace

void TpqCellExpand::AddItem(Band band, Text name, Variant value) {
  items_[band].push_back({std::move(name), std::move(value)});
}

void TpqCellExpand::Clear() {
  Active = false;
  items_.clear();
}

void TpqCellExpand::AttachTo(IpqReport& report) {
  if (Active) report.SetExpandCallback({&ExpandCallback, this});
}

void TpqCellExpand::Apply(IpqReport& report) const {
  if (!Active) return;
  IpqTemplateIntf* style = nullptr;
  report.GetTemplate(&style);
  for (const auto& [band, items] : items_) {
    for (const TpqCellExpandInfo& item : items) {
      if (!item.Name.IsEmpty()) Expand(*style, band, item);
    }
  }
}

void TpqCellExpand::ExpandCallback(void* self, IpqReport* report) {
  static_cast<const TpqCellExpand*>(self)->Apply(*report);
}

TpqCellExpand& CellExpand() {
  static TpqCellExpand* const expansions = new TpqCellExpand;
  return *expansions;
}

}  // namespace pq::cellExpand
