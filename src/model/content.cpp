#include "model/content.h"

#include "foundation/vlUtils.h"
#include "model/adapters.h"
#include "model/coordinates.h"
#include "platform/core/scope.h"

namespace pq::pqModel {

TpqContent::TpqContent() = default;

TpqContent::~TpqContent() = default;

void TpqContent::StorePage(int pageNo, StoreAs how) {
  Layout();
  pages_.Put(pageNo, SaveToStream(), how);
}

void TpqContent::RestorePage(int pageNo) {
  const std::optional<Bytes> page = pages_.Get(pageNo);
  if (!page) throw EMissingPage(Format("第 %d 页不能显示，请检查报表设计"_t, pageNo));
  // The printer belongs to the document, which the user may have sent elsewhere since the page was
  // stored.
  const ScopedValue printerName(Page.PrinterName, Page.PrinterName);
  const ScopedValue usePrinterName(Page.UsePrinterName, Page.UsePrinterName);
  LoadFromStream(*page, PaperUse::kKeepPaper);
  if (FillPlaceholders(pageNo, StoredPageCount())) Layout();
}

bool TpqContent::FinishPage(int pageNo) {
  Layout();
  // The values of the last page are final once it is complete; those of the pages between may yet
  // be replaced by a later page.
  const bool valuesAreFinal = pageNo == TotalPages || !ValuePages.contains(pageNo);
  if (Print.UsesPlaceholders() && !valuesAreFinal) return false;
  if (FillPlaceholders(pageNo, TotalPages)) Layout();
  return true;
}

bool TpqContent::LoadPage(int pageNo) {
  try {
    RestorePage(pageNo);
    return true;
  } catch (const EMissingPage& missing) {
    vlUtils::ShowError(missing.Message());
    return false;
  }
}

void TpqContent::Clear() {
  ClearLines();
  pages_.Clear();
  MacroValues.clear();
  ValuePages.clear();
}

int TpqContent::ContentHeight() {
  Layout();
  const int bottom = LineCount() > 0 ? LastLine().LineRect().bottom : Page.TopMarginPx;
  return Sum(bottom, Page.BottomMarginPx);
}

IpqContentIntf* TpqContent::Intf() {
  if (!adapter_) adapter_ = std::make_unique<ContentAdapter>(*this);
  return adapter_.get();
}

// Returns whether the page had any.
bool TpqContent::FillPlaceholders(int pageNo, int lastPage) {
  if (MacroValues.empty() || !Print.UsesPlaceholders()) return false;
  bool filled = false;
  for (int row = LineCount() - 1; row >= 0; --row) {
    bool lacksValue = false;
    for (const auto& cell : GetLine(row).Cells()) {
      if (!cell->HasFieldPrefix() || !MacroValues.contains(cell->GetText())) continue;
      const std::optional<Text> value = PlaceholderValue(cell->GetText(), pageNo, lastPage);
      cell->SetText(value.value_or(Text()));
      lacksValue |= !value;
      filled = true;
    }
    if (lacksValue && Print.RemoveEmptyLines()) DeleteLine(row);
  }
  return filled;
}

// Nothing on a page that does not show this placeholder.
std::optional<Text> TpqContent::PlaceholderValue(const Text& placeholder, int pageNo,
                                                 int lastPage) const {
  const int64_t offset = Print.StartPage;
  if (placeholder == "`总页码"_t) {
    return Format("第%d/%d页"_t, offset + pageNo, offset + TotalPages);
  }
  if (placeholder == "`总页"_t) return Format("共%d页"_t, offset + TotalPages);
  if (pageNo != lastPage && !ValuePages.contains(pageNo)) return std::nullopt;
  return MacroValues.at(placeholder);
}

}  // namespace pq::pqModel
