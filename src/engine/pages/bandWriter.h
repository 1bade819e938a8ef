#pragma once

#include <bitset>
#include <set>
#include <unordered_map>

#include "engine/cells/cellEvaluator.h"
#include "engine/pages/pagePlan.h"
#include "model/content.h"
#include "model/template.h"

namespace pq::pqEngine {

// Of all these lines together, as they were last laid out.
int HeightOf(const pqModel::TpqLineList& lines);

// Appends the bands of a style, filled with data, to the page that a content holds. It serves one
// pass over the bills, and knows nothing of where pages end.
class BandWriter {
 public:
  // `style` has been split into its bands. All four must outlive the writer.
  BandWriter(const pqModel::TpqTemplate& style, ReportData& data, pqModel::TpqContent& content,
             SharedTotals& totals);

  void BeginBill(const Bill& bill) { evaluator_.BeginBill(bill); }

  void EmitMasterLines(const Position& position);
  // Whether the row counts as one of its table, which it does when its last line is kept.
  bool EmitBodyLines(const Position& position);
  // What EmitBodyLines followed by a layout would add to the page, found without adding it. Only
  // where no cell of the rows is merged, also not with a line outside them.
  bool MeasuresBodyLines() const { return !detail_.hasMergedCells; }
  RowSize MeasureBodyLines(const Position& position);
  // What MeasureBodyLines gives each of the `rows` where every text of theirs is sure to fit on one
  // line of its cell, which the longest value of each column tells without evaluating a cell; then
  // each row is as tall as its lines are with empty cells. Nothing where that is not sure, and
  // while the shortcuts are off.
  std::optional<RowSize> SizeOfFittingRows(Range rows);
  // Empty rows under the `rowsAbove` that the table has.
  void AddBlankLines(int count, int rowsAbove);
  void EmitFooterLines(const Position& position);
  void EmitBackCoverLines(const Position& position, Range lines);

  // Empties the page.
  void ClearLines();

 private:
  enum class EmptyLines { kKeep, kRemove };

  EmptyLines EmptyLinesOf(bool bandHasMergedCells) const;
  void EmitFrameLines(std::span<BandLine> lines, pqModel::TpqLineKind kind, EmptyLines emptyLines);
  // Whether the line is kept.
  bool BuildBandLine(BandLine& band, pqModel::TpqLineKind kind, EmptyLines emptyLines);
  // Into texts_, a text for each cell of the band.
  void EvaluateTexts(BandLine& band);
  bool IsKept(const BandLine& band, EmptyLines emptyLines) const;
  struct OneLine;
  using OneLines = std::vector<std::optional<OneLine>>;
  int HeightOfTexts(const BandLine& band) const;
  // Of each cell of the band, found on first need.
  const OneLines& OneLinesOf(const BandLine& band) const;
  // The height of `text` in the cell where that is sure without measuring it.
  static std::optional<int> OneLineHeight(const std::optional<OneLine>& oneLine, const Text& text);
  // Whether the cell's text in each of the rows is sure to take at most `maxBytes` and no control
  // character.
  bool FitsInEveryRow(const BandLine& band, BandCell& cell, Range rows, size_t maxBytes);
  bool RunningTotalFitsInEveryRow(const BandLine& band, BandCell& cell, Range rows,
                                  size_t maxBytes);
  bool FieldFitsInEveryRow(const BandCell& cell, Range rows, size_t maxBytes) const;
  void AddBlankLine(const pqModel::TpqLine& pattern);

  pqModel::TpqLine& AddLineLike(const pqModel::TpqLine& pattern, pqModel::TpqLineKind kind);
  // `textHeight` as for TpqLine::AddCellLike.
  pqModel::TpqCell& AddCellLike(pqModel::TpqLine& line, const pqModel::TpqCell& pattern,
                                Text&& text, std::optional<int> textHeight = std::nullopt);
  Text ShownText(const BandCell& cell, CellValue&& value);
  bool IsPlaceholder(const Text& text) const;

  const pqModel::TpqTemplate& style_;
  pqModel::TpqContent& content_;
  const ReportData& data_;
  CellEvaluator evaluator_;
  Band header_;
  Band detail_;
  Band footer_;
  Band backCover_;
  // The cell texts that the content may replace when it loads a page.
  std::set<Text, LessIgnoringCase> placeholders_;
  // The bytes that they begin with, in either case, which spare looking up most texts.
  std::bitset<256> placeholderStarts_;
  // From the master of a merged area in the style to its latest copy on the page.
  std::unordered_map<const pqModel::TpqCell*, pqModel::TpqCell*> cellLinks_;
  // The texts of the band line at hand, kept to spare allocating them for every row.
  std::vector<Text> texts_;

  // The most bytes of the texts that a cell of a band lays out on one line, and the height that
  // all of them have, as TextHeight; nothing for a cell that measures each text.
  struct OneLine {
    size_t maxBytes;
    int textHeight;
  };
  mutable std::unordered_map<const BandLine*, OneLines> oneLines_;
};

}  // namespace pq::pqEngine
