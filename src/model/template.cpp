/*
 * Sorts the lines of a model into header, detail, footer and back cover bands, and gives a host
 * access to them. SplitBands fills four lists of borrowed line pointers. The band getters and the
 * expand methods read those lists, so they find nothing until it has run. The expand methods share
 * ExpandCell, which checks the array, looks the cell up in the band and leaves the division to
 * Expand. Saving runs Validate first, which reports to the user and does not throw for what it
 * finds.
 */
#include "model/template.h"

#include <functional>

#include "foundation/vlLog.h"
#include "foundation/vlUtils.h"
#include "model/adapters.h"
#include "platform/core/scope.h"

namespace pq::pqModel {
namespace {

constexpr size_t kMaxExtraTextSize = 255;
// Bounds the number of items in one expansion, so the count fits an int and stays small when
// multiplied by kMinCellWidth.
constexpr size_t kMaxExpansion = 65535;

const TpqCell* FirstDataCell(const TpqLine& line) {
  const auto found = std::ranges::find_if(line.Cells(), &TpqCell::IsDataField);
  return found == line.Cells().end() ? nullptr : found->get();
}

// True for a line at either end of a merge: it has a merged cell itself, or one of its cells has
// children.
bool TouchesMergedArea(const TpqLine* line) {
  return line->HasMergedCell() || std::ranges::any_of(line->Cells(), &TpqCell::HasChildren);
}

IpqLineIntf* LineIntf(const TpqLineList& band, int index) {
  return band[CheckedIndex(index, band.size())]->Intf();
}

// Cells that belong to a master are passed over, so a merged area is found through its master. The
// first match in line order wins, and null means no match.
TpqCell* FindCell(const TpqLineList& band, const Text& text) {
  for (const TpqLine* line : band) {
    for (const auto& cell : line->Cells()) {
      if (!cell->HasMaster() && SameText(cell->GetText(), text)) return cell.get();
    }
  }
  return nullptr;
}

TextList ItemTexts(const Variant& values) {
  const auto* const array = values.As<Variant::Array>();
  if (array == nullptr) throw EConvertError("传入的值不是数组"_t);
  TextList texts;
  for (const Variant& item : array->items) texts.push_back(item.ToText());
  return texts;
}

// Needs at least one text, which ExpandCell has checked: the width is divided by the count and the
// first text is read. Both refusals come before the first change, so a failed check leaves the
// line as it was.
void Expand(TpqCell& cell, const TextList& texts) {
  if (cell.HasChildren()) throw Exception("不支持有子单元格的单元格"_t);
  const int count = static_cast<int>(texts.size());
  const int total = cell.Width();
  if (total < count * kMinCellWidth) {
    throw Exception(Format("单元格宽度太小，请先调整（展开后单元格最小宽度 %d）"_t, kMinCellWidth));
  }
  // The division rounds down and the last piece takes the remainder, so the total width is kept:
  // 100 in three parts gives 33, 33 and 34.
  cell.SetWidth(total / count);
  cell.SetText(texts.front());
  TpqLine& line = *cell.Line();
  for (int index = 1; index < count; ++index) {
    TpqCell& piece = line.InsertCell(cell.Column() + index, line.NewCell());
    piece.BeginUpdate();
    piece.AssignFormat(cell);
    piece.SetText(texts[index]);
    if (index == count - 1) piece.SetWidth(total / count + total % count);
    piece.EndUpdate();
  }
}

void ExpandCell(const TpqLineList& band, const Text& bandCaption, const Text& cellText,
                const Variant& values) {
  // Declared outside the try block so that the handler can log the items. The list is still empty
  // there if the conversion itself failed.
  TextList texts;
  try {
    texts = ItemTexts(values);
    if (texts.empty() || texts.size() > kMaxExpansion) {
      throw Exception(Format("传入数组元素个数 %d 不对"_t, texts.size()));
    }
    // A text that no cell of the band holds is not an error: nothing is changed and nothing is
    // reported.
    if (TpqCell* const cell = FindCell(band, cellText)) Expand(*cell, texts);
  } catch (const std::exception& cause) {
    const Text message =
        Format("展开%s单元格“%s”失败，%s"_t, bandCaption, cellText, MessageOf(cause));
    vlLog::GetLog().LogFmt("%s：%s"_t, message, Join(texts, ","_t));
    throw Exception(message);
  }
}

}  // namespace

// Constructor and destructor are defined here because the header only declares TemplateAdapter,
// and a unique_ptr cannot destroy an incomplete type.
TpqTemplate::TpqTemplate() = default;

TpqTemplate::~TpqTemplate() = default;

void TpqTemplate::SetExtraText(const Text& text) { extraText_ = text.Truncated(kMaxExtraTextSize); }

void TpqTemplate::SplitBands() {
  // Null empties all four bands, so a repeated call does not list lines twice.
  ForgetLine(nullptr);
  int firstDetail = -1;
  int detailEnd = -1;
  for (const auto& line : Lines()) {
    if (line->IsBackCover()) backCoverLines_.push_back(line.get());
    if (const TpqCell* const dataCell = FirstDataCell(*line)) {
      if (firstDetail < 0) firstDetail = line->RowIndex();
      // The band runs on through the rows of the data cell's children. A data line at row 2 whose
      // first data cell has two children ends the band before row 5, or at the end of the model if
      // that comes first.
      detailEnd = std::min(line->RowIndex() + dataCell->ChildCount() + 1, LineCount());
    } else if (firstDetail < 0) {
      headerLines_.push_back(line.get());
    }
  }
  // Without a data line to end the header, the back cover would be printed as both.
  if (firstDetail < 0) std::erase_if(headerLines_, std::mem_fn(&TpqLine::IsBackCover));
  // Rows between two data lines belong to the detail even when they hold no data. Without a data
  // line both bounds are -1 and the loop does not run.
  for (int row = firstDetail; row < detailEnd; ++row) detailLines_.push_back(&GetLine(row));
  detailHasMergedCells_ =
      DetailLineCount() >= 2 && std::ranges::any_of(detailLines_, TouchesMergedArea);
  // The footer is what remains between the detail and the back cover, counted from the end. Of six
  // lines with data in rows 2 and 3 and a cover in row 5, row 4 is the footer.
  const int footerEnd = LineCount() - BackCoverLineCount();
  for (int row = HeaderLineCount() + DetailLineCount(); row < footerEnd; ++row) {
    footerLines_.push_back(&GetLine(row));
  }
}

IpqLineIntf* TpqTemplate::GetHeaderLineIntf(int index) const {
  return LineIntf(headerLines_, index);
}

IpqLineIntf* TpqTemplate::GetDetailLineIntf(int index) const {
  return LineIntf(detailLines_, index);
}

IpqLineIntf* TpqTemplate::GetFooterLineIntf(int index) const {
  return LineIntf(footerLines_, index);
}

IpqLineIntf* TpqTemplate::GetBackCoverLineIntf(int index) const {
  return LineIntf(backCoverLines_, index);
}

IpqLineIntf* TpqTemplate::GetLastHeaderLineIntf() const {
  if (headerLines_.empty()) throw Exception("报表模板中没有表头"_t);
  return headerLines_.back()->Intf();
}

IpqLineIntf* TpqTemplate::GetFirstDetailLineIntf() const {
  if (detailLines_.empty()) throw Exception("报表模板中没有表体"_t);
  return detailLines_.front()->Intf();
}

void TpqTemplate::ExpandHeaderCell(const Text& cellText, const Variant& values) {
  ExpandCell(headerLines_, "页眉"_t, cellText, values);
}

void TpqTemplate::ExpandDetailCell(const Text& cellText, const Variant& values) {
  ExpandCell(detailLines_, "明细"_t, cellText, values);
}

void TpqTemplate::ExpandFooterCell(const Text& cellText, const Variant& values) {
  ExpandCell(footerLines_, "页脚"_t, cellText, values);
}

// Stops at the first problem, so the user sees one message at most. Rows count from 0 here and
// from 1 in the messages.
void TpqTemplate::Validate() const {
  int firstCover = -1;
  for (const auto& line : Lines()) {
    if (!line->IsBackCover()) continue;
    if (line->HasDataField()) {
      return vlUtils::ShowInfoFmt("第“%d”行是封底，不能使用表体数据"_t, line->RowIndex() + 1);
    }
    if (firstCover < 0) firstCover = line->RowIndex();
  }
  if (firstCover <= 0) return;
  for (int row = firstCover + 1; row < LineCount(); ++row) {
    if (GetLine(row).IsBackCover()) continue;
    return vlUtils::ShowInfoFmt("封底必须在最后，第“%d”行是封底，但第“%d”行不是"_t, firstCover + 1,
                                row + 1);
  }
}

Bytes TpqTemplate::SaveToStream() const {
  Validate();
  return TpqModel::SaveToStream();
}

void TpqTemplate::LoadFromFileCompat(const Path& file, PaperUse paper) {
  // The mode applies to this one load; the scope puts the former value back, also when loading
  // throws.
  const ScopedValue compat(compat_, Compat::kOn);
  LoadFromFile(file, paper);
}

IpqTemplateIntf* TpqTemplate::Intf() {
  // Made on the first call and kept, so later calls return the same pointer.
  if (!adapter_) adapter_ = std::make_unique<TemplateAdapter>(*this);
  return adapter_.get();
}

void TpqTemplate::ForgetLine(const TpqLine* line) {
  for (TpqLineList* band : {&headerLines_, &detailLines_, &footerLines_, &backCoverLines_}) {
    std::erase_if(*band, [&](const TpqLine* held) { return line == nullptr || held == line; });
  }
}

}  // namespace pq::pqModel
