/*
 * Makes the two inputs of a measured print: styles to store and JSON documents to load.
 * StoreStyles builds the plain style afresh for each entry of kVariants, lets that entry's
 * function change it and saves it under the entry's name; Document writes the name it is given as
 * reportName. The styles refer to fields by the names that Document lists in masterFields and
 * detailFields, so a field has to be renamed in both.
 */
#include "bench/workload.h"

#include <fmt/format.h>

#include "bench/ledger.h"
#include "engine/data/splitter.h"
#include "store/pqStore.h"

namespace pq::ledger {
namespace {

using pqModel::TpqCell;
using pqModel::TpqLine;
using pqModel::TpqTemplate;

// Indexes for GetCellAt and GetLine, in the order in which BuildPlainStyle adds the lines. A line
// inserted or moved there has to be inserted or moved here too. The page number's line comes last
// and has no index.
enum Line { kTitleLine, kNumberLine, kHeadingLine, kDetailLine, kSubtotalLine, kTotalLine };
enum class Borders { kOff, kOn };

constexpr int kAmountWidth = kColumns[kAmountColumn].width;

TpqCell& AddCell(TpqLine& line, std::string_view text, int width, Align align, Borders borders) {
  TpqCell& cell = line.AddCell();
  cell.SetFontSize(9);
  cell.SetWidth(width);
  cell.SetHorzAlign(static_cast<pqModel::HorzAlign>(align));
  for (const pqModel::Side side : pqModel::kSides) {
    cell.SetBorderVisible(side, borders == Borders::kOn);
  }
  cell.SetText(Text::FromUtf8(text));
  return cell;
}

void BuildPlainStyle(TpqTemplate& style) {
  AddCell(style.AddLine(), kTitle, kWidth, Align::kCenter, Borders::kOff);
  AddCell(style.AddLine(), "@单据编号", kWidth, Align::kRight, Borders::kOff);

  TpqLine& headings = style.AddLine();
  TpqLine& detail = style.AddLine();
  for (const auto& [name, width, align] : kColumns) {
    AddCell(headings, name, width, Align::kCenter, Borders::kOn);
    TpqCell& cell = AddCell(detail, fmt::format("#{}", name), width, align, Borders::kOn);
    if (name == "单价" || name == "金额") cell.SetNumberFormat(2);
  }
  // From 100,000 on it would wrap.
  detail.GetCell(0).SetWordWrap(false);

  // The widths 480, 90 and 70 add up to kWidth, so the subtotal lines up with the bordered rows
  // above. The amount is cell 1 here, not kAmountColumn, because the caption spans six columns.
  TpqLine& subtotal = style.AddLine();
  AddCell(subtotal, kSubtotalCaption, kCaptionWidth, Align::kRight, Borders::kOn);
  AddCell(subtotal, "!金额", kAmountWidth, Align::kRight, Borders::kOn).SetNumberFormat(2);
  AddCell(subtotal, "", kColumns[kRemarkColumn].width, Align::kLeft, Borders::kOn);

  // Without a number format, which would round an inexact sum to the right one.
  TpqLine& total = style.AddLine();
  AddCell(total, kTotalCaption, kCaptionWidth, Align::kRight, Borders::kOff);
  AddCell(total, "^金额", kAmountWidth, Align::kRight, Borders::kOff);

  AddCell(style.AddLine(), "`总页码", kWidth, Align::kCenter, Borders::kOff);

  for (const auto& line : style.Lines()) line->SetHeight(kLineHeight);
  style.Print.FixLineCount = kRowsPerPage;
}

void ShowInPlaceOfRemark(TpqTemplate& style, const Text& reference) {
  TpqCell& cell = style.GetCellAt(kDetailLine, kRemarkColumn);
  cell.SetWordWrap(false);
  cell.SetText(reference);
}

void AddRunningTotals(TpqTemplate& style) { ShowInPlaceOfRemark(style, "*金额"_t); }

// Row 25 has quantity 26 and price 10.25, so 货款 is 266.50 and 折后 is 239.85. Row 24 has quantity
// 25, which is not above the limit, and keeps its full amount.
void AddExpressionFields(TpqTemplate& style) {
  constexpr auto kFloat = static_cast<int>(table::FieldType::kFloat);
  style.Print.Expressions = {{"货款"_t, "数量*单价"_t, kFloat},
                             {"折后"_t, "IF(数量>25,金额*0.9,金额)"_t, kFloat}};
  style.GetCellAt(kDetailLine, kAmountColumn).SetText("#货款"_t);
  style.GetCellAt(kSubtotalLine, 1).SetText("!货款"_t);
  style.GetCellAt(kTotalLine, 1).SetText("^货款"_t);
  ShowInPlaceOfRemark(style, "#折后"_t);
}

// Names repeat every 776 rows, the least common multiple of 8 and 97, so the second key matters
// only in longer ledgers: rows 1 and 777 share a name, and 777 goes first with 517.72 against
// 2.74.
void Sort(TpqTemplate& style) {
  style.Print.SetDetailSort(true);
  style.Print.DetailSortFields = "品名<升序>;金额<降序>"_t;
}

// SP000001 and SP001001 end in the same three digits, so rows begin to share a key only beyond row
// 1000.
void SplitByLastThreeDigits(TpqTemplate& style) {
  style.Print.FenDan = 1;
  style.Print.FenDanField = "编号"_t;
  style.Print.FenDanMode = static_cast<int>(pqEngine::SplitKeyMode::kRight);
  style.Print.FenDanEnd = 3;
}

void TakeRowsFromPageHeight(TpqTemplate& style) { style.Print.AutoCalLineCount = true; }

void ColorRows(TpqTemplate& style) {
  for (const auto& cell : style.GetLine(kDetailLine).Cells()) {
    cell->SetCellColor(Color::Rgb(255, 255, 204));
  }
}

// No row comes to a million, so each shows the special print character.
void AddCapitalMoneyColumn(TpqTemplate& style) { ShowInPlaceOfRemark(style, "\\!!金额8"_t); }

void UseContinuousPaper(TpqTemplate& style) { style.Print.OnePage = true; }

constexpr StyleVariant kVariants[] = {{"plain", [](TpqTemplate&) {}},
                                      {"running", AddRunningTotals},
                                      {"expressions", AddExpressionFields},
                                      {"sort", Sort},
                                      {"split", SplitByLastThreeDigits},
                                      {"height", TakeRowsFromPageHeight},
                                      {"colored", ColorRows},
                                      {"capitals", AddCapitalMoneyColumn},
                                      {"continuous", UseContinuousPaper}};

}  // namespace

std::span<const StyleVariant> StyleVariants() { return kVariants; }

void StoreStyles() {
  pqStore::TpqDAOStore store;
  for (const auto& [name, change] : kVariants) {
    TpqTemplate style;
    BuildPlainStyle(style);
    change(style);
    // Follows the change, so that the measuring takes in the variant's own texts and wrapping.
    style.Layout(pqModel::Measure::kAllCells);
    store.SaveStyle(Text::FromUtf8(name), 0, {}, style.SaveToStream());
  }
}

// Nothing is escaped, so neither the variant nor a row's text may hold a quote or a backslash.
// Quantity, price and amount go in as bare numbers; the row number, texts[0], is left out. A count
// of 0 gives an empty itemList.
Text Document(std::string_view variant, int rowCount) {
  std::string rows;
  for (int row = 1; row <= rowCount; ++row) {
    const auto texts = RowTexts(row);
    rows += fmt::format(R"({}{{"code":"{}","name":"{}","unit":"{}","quantity":{},"price":{},)"
                        R"("amount":{},"remark":"{}"}})",
                        row > 1 ? "," : "", texts[1], texts[2], texts[3], texts[4], texts[5],
                        texts[6], texts[7]);
  }
  return Text::FromUtf8(fmt::format(
      R"({{"reportName":"{}","masterFields":[{{"name":"单据编号","value":"{}"}}],"detailFields":[)"
      R"({{"name":"编号","dataField":"code"}},{{"name":"品名","dataField":"name"}},)"
      R"({{"name":"单位","dataField":"unit"}},{{"name":"数量","dataField":"quantity"}},)"
      R"({{"name":"单价","dataField":"price"}},{{"name":"金额","dataField":"amount"}},)"
      R"({{"name":"备注","dataField":"remark"}}],)"
      R"("detailDataUrl":"inline","detailData":{{"itemList":[{}]}}}})",
      variant, kBillNumber, rows));
}

}  // namespace pq::ledger
