// Styles written as their cells' texts, and pages read back the same way. All texts are UTF-8.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/pqModel.h"

namespace pq::test {

// Lines of cells.
using CellTexts = std::vector<std::vector<std::string>>;

inline constexpr int kStyleCellWidth = 100;

// Appends the lines, with default cells of kStyleCellWidth, and lays the model out.
inline void AddLines(pqModel::TpqModel& model, const CellTexts& lines) {
  for (const auto& texts : lines) {
    pqModel::TpqLine& line = model.AddLine();
    for (const std::string& text : texts) {
      pqModel::TpqCell& cell = line.AddCell();
      cell.SetWidth(kStyleCellWidth);
      cell.SetText(Text::FromUtf8(text));
    }
  }
  model.Layout();
}

// MakeStyle({{"销售单", "@单据编号"}, {"#品名", "#金额"}, {"合计", "^金额"}}), split into its
// bands.
inline std::unique_ptr<pqModel::TpqTemplate> MakeStyle(const CellTexts& lines) {
  auto style = std::make_unique<pqModel::TpqTemplate>();
  AddLines(*style, lines);
  style->SplitBands();
  return style;
}

// Of the lines that the model holds now.
inline CellTexts TextsOf(const pqModel::TpqModel& model) {
  CellTexts lines;
  for (const auto& line : model.Lines()) {
    auto& texts = lines.emplace_back();
    for (const auto& cell : line->Cells()) texts.push_back(cell->GetText().ToUtf8());
  }
  return lines;
}

// Loads the page.
inline CellTexts PageTexts(pqModel::TpqContent& content, int pageNo) {
  content.RestorePage(pageNo);
  return TextsOf(content);
}

}  // namespace pq::test
