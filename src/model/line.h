// One line of a model: its cells from left to right.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "model/cell.h"

namespace pq {
class IpqLineIntf;
}

namespace pq::pqModel {

class LineAdapter;

// Lines that are owned elsewhere.
using TpqLineList = std::vector<TpqLine*>;

enum class TpqLineKind : uint8_t {
  kOrdinary = 0,
  // Of generated pages. A signature line counts as header or as footer, by its position.
  kHeader = 2,
  kDetail = 3,
  kFooter = 4,
  // Of styles: printed only after the last detail page.
  kBackCover = 8,
};

// An index outside the line throws EListError. Every cell's Column is its index at all times.
class TpqLine {
 public:
  // Bound to `model`, which must outlive it, but not yet part of it.
  explicit TpqLine(TpqModel& model);
  TpqLine(const TpqLine&) = delete;
  TpqLine& operator=(const TpqLine&) = delete;
  ~TpqLine();

  TpqLineKind Kind = TpqLineKind::kOrdinary;

  TpqModel& Model() const { return *model_; }
  int RowIndex() const { return rowIndex_; }
  bool IsBackCover() const { return Kind == TpqLineKind::kBackCover; }

  const std::vector<std::unique_ptr<TpqCell>>& Cells() const { return cells_; }
  int CellCount() const { return static_cast<int>(cells_.size()); }
  TpqCell& GetCell(int index) const;
  TpqCell& LastCell() const { return GetCell(CellCount() - 1); }
  TpqCell* LastUnmergedCell() const;           // The last without a master, or null.
  int IndexOfCell(const TpqCell* cell) const;  // -1 when absent.
  bool HasDataField() const;
  bool HasMergedCell() const;  // One with a master.

  // Bound to this line, which must outlive it, but not yet part of it.
  std::unique_ptr<TpqCell> NewCell();
  TpqCell& AddCell(std::unique_ptr<TpqCell> cell);
  TpqCell& AddCell() { return AddCell(NewCell()); }
  TpqCell& InsertCell(int index, std::unique_ptr<TpqCell> cell);
  // Appends a cell formatted like `pattern`, which covers and is covered by no other, holding
  // `text`: what AddCell, Assign and SetText give, but without a pass through the setters.
  // `textHeight` is what measuring the text would find, where the caller knows it; else the text
  // is measured.
  TpqCell& AddCellLike(const TpqCell& pattern, Text&& text,
                       std::optional<int> textHeight = std::nullopt);
  // Room for `count` cells in all, so that adding them does not move the others.
  void ReserveCells(size_t count) { cells_.reserve(count); }
  // Hands the cell over, without its line and its merge links; drop the result to free it.
  std::unique_ptr<TpqCell> RemoveCell(TpqCell& cell);
  void ClearCells();
  // Appends `count` cells, at least one, that share `totalWidth` equally.
  void CreateCells(int left, int count, int totalWidth);
  // Appends empty cells formatted like those of `source`, and resets the heights.
  void CopyCellsFrom(const TpqLine& source, JoinArea join);

  int Top() const { return top_; }
  void SetTop(int top);
  int GetHeight() const { return std::max(cellsHeight_, minHeight_); }
  // Sets MinHeight, the height that the user wants; 0 leaves it to the cells.
  void SetHeight(int height);
  int MinHeight() const { return minHeight_; }
  // That of the tallest cell, as of the last Recalc.
  int CellsHeight() const { return cellsHeight_; }
  void SetCellsHeight(int height) { cellsHeight_ = height; }

  // Finds CellsHeight and lines the cells up from the left margin.
  void Recalc();
  // Renews the rectangles of the cells and of the line, and returns the latter.
  Rect GetBounds();
  int GetWidth() { return GetBounds().Width(); }
  // As of the last GetBounds.
  const Rect& LineRect() const { return rect_; }

  // The host's view, which lives as long as the line.
  IpqLineIntf* Intf();

 private:
  friend class TpqModel;

  void NumberCellsFrom(size_t first);
  void LeaveAreas();
  TpqCell& JoinCells(int first, int last);
  // Columns as a host numbers them, before any merge, and as they stand now. A column that was
  // merged away stands for the cell that took it.
  int PresentColumn(int64_t hostColumn) const;
  int HostColumn(int presentColumn) const;

  TpqModel* model_;
  std::vector<std::unique_ptr<TpqCell>> cells_;
  int rowIndex_ = 0;
  int top_ = 0;
  int minHeight_ = 0;
  int cellsHeight_ = 0;
  std::vector<int> mergedAway_;  // The host's columns of the cells that JoinCells freed, ascending.
  Rect rect_;
  std::unique_ptr<LineAdapter> adapter_;
};

}  // namespace pq::pqModel
