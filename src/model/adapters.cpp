#include "model/adapters.h"

namespace pq::pqModel {
namespace {

// Takes the item that `view` shows out of `loose`; null when it is among `added` already. The
// host's pointer is only compared, never followed, so a null or foreign one is safely refused.
template <class Item>
std::unique_ptr<Item> TakeLoose(std::vector<std::unique_ptr<Item>>& loose,
                                const std::vector<std::unique_ptr<Item>>& added, const auto* view,
                                const Text& refusal) {
  const auto isShown = [&](const auto& item) { return item->Intf() == view; };
  const auto found = std::find_if(loose.rbegin(), loose.rend(), isShown);
  if (found != loose.rend()) {
    std::unique_ptr<Item> item = std::move(*found);
    loose.erase(found.base() - 1);
    return item;
  }
  if (std::none_of(added.rbegin(), added.rend(), isShown)) throw Exception(refusal);
  return nullptr;
}

}  // namespace

void CellAdapter::SetFont(const ShortString& name, int32_t size, bool bold, bool italic,
                          bool underline, bool strikeOut) {
  cell_.SetFontStyled(FromShortString(name), size, bold, italic, underline, strikeOut);
}

void LineAdapter::AddCell(IpqCellIntf* cell) {
  if (auto taken = TakeLoose(loose_, line_.Cells(), cell, "要添加的单元格不是由本行创建的"_t)) {
    line_.AddCell(std::move(taken));
  }
}

template <class Interface, class Model>
void ModelAdapter<Interface, Model>::AddLine(IpqLineIntf* line) {
  if (auto taken = TakeLoose(loose_, model_.Lines(), line, "要添加的行不是由本报表创建的"_t)) {
    model_.AddLine(std::move(taken));
  }
}

template class ModelAdapter<IpqTemplateIntf, TpqTemplate>;
template class ModelAdapter<IpqContentIntf, TpqContent>;

void TemplateAdapter::ExpandHeaderCell(const ShortString& cellText, pqVariant values) {
  model_.ExpandHeaderCell(FromShortString(cellText), Variant::CopyOf(values));
}

void TemplateAdapter::ExpandDetailCell(const ShortString& cellText, pqVariant values) {
  model_.ExpandDetailCell(FromShortString(cellText), Variant::CopyOf(values));
}

void TemplateAdapter::ExpandFooterCell(const ShortString& cellText, pqVariant values) {
  model_.ExpandFooterCell(FromShortString(cellText), Variant::CopyOf(values));
}

}  // namespace pq::pqModel
