#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/pqEngine.h"
#include "platform/table/packet.h"
#include "support/styles.h"
#include "support/tables.h"

namespace pq::test {

using Strings = std::vector<std::string>;
using StyleEdit = std::function<void(pqModel::TpqTemplate&)>;

inline Variant Packet(const table::Table& data) { return Variant::Blob{table::ToPacket(data)}; }

// Rows r1, r2, ... whose 金额 is their number.
inline table::Table NumberedRows(int count) {
  TableRows rows;
  for (int row = 1; row <= count; ++row) {
    rows.push_back({"r" + std::to_string(row), std::to_string(row)});
  }
  return MakeTable({"品名", {"金额", table::FieldType::kFloat}}, rows);
}

// Master records whose 单据编号 is B1, B2, ...
inline table::Table NumberedBills(int count) {
  TableRows rows;
  for (int bill = 1; bill <= count; ++bill) rows.push_back({"B" + std::to_string(bill)});
  return MakeTable({"单据编号"}, rows);
}

inline void MakeBackCover(pqModel::TpqTemplate& style, int lineCount = 1) {
  for (int line = style.LineCount() - lineCount; line < style.LineCount(); ++line) {
    style.GetLine(line).Kind = pqModel::TpqLineKind::kBackCover;
  }
}

// Gives every line a height of 20 pixels, and the page room for `lineCount` of them.
inline void FitRowsToPage(pqModel::TpqTemplate& style, int lineCount) {
  style.Print.AutoCalLineCount = true;
  style.Page.PageHeight = style.Page.TopMarginPx + style.Page.BottomMarginPx + 20 * lineCount;
  for (const auto& line : style.Lines()) line->SetHeight(20);
}

inline void SplitBy(pqModel::TpqTemplate& style, const char* field, int mode = 1) {
  style.Print.FenDan = 1;
  style.Print.FenDanField = Text::FromUtf8(field);
  style.Print.FenDanMode = mode;
}

// A text for each page that `engine` has stored, with "|" between the cells and " / " between the
// lines.
inline Strings StoredPages(pqEngine::TpqEngine& engine) {
  EXPECT_EQ(engine.TotalPages(), engine.Content().StoredPageCount());
  Strings pages;
  for (int pageNo = 1; pageNo <= engine.TotalPages(); ++pageNo) {
    std::string& page = pages.emplace_back();
    const char* separator = "";
    for (const Strings& line : PageTexts(engine.Content(), pageNo)) {
      for (const std::string& cell : line) page += std::exchange(separator, "|") + cell;
      separator = " / ";
    }
  }
  return pages;
}

// An engine with a style and one master record.
class TestReport : public pqEngine::TpqEngine {
 public:
  TestReport(const CellTexts& lines, const table::Table& detail, const StyleEdit& edit = {}) {
    SetTemplateName("单据"_t);
    AddLines(Template(), lines);
    if (edit) edit(Template());
    SetMasterData(Packet(NumberedBills(1)));
    SetDetailData(Packet(detail));
  }

  // Generates from the style as it is in memory.
  Strings Pages() {
    EnsureData();
    Generate();
    return StoredPages();
  }

  Strings StoredPages() { return test::StoredPages(*this); }
};

}  // namespace pq::test
