#include "output/export/pageGrid.h"

#include <iterator>

namespace pq::pqOutput {
namespace {

// A digit of the GridFont is 8 pixels wide, which a column's width counts as 256.
constexpr int64_t kWidthPerPixel = 32;
constexpr int64_t kHeightPerPixel = 15;

Edges Union(const Edges& a, const Edges& b) {
  Edges both;
  std::ranges::set_union(a, b, std::back_inserter(both));
  return both;
}

int IndexOf(const Edges& edges, int position) {
  return static_cast<int>(std::ranges::lower_bound(edges, position) - edges.begin());
}

// One sheet, filled with pages from the top down.
class SheetGrid {
 public:
  SheetGrid(workbook::Workbook& book, const workbook::PageSetup& setup, Edges columns,
            const PageExportOptions& options)
      : sheet_(book.AddSheet(Format("第%d页"_t, book.Sheets().size() + 1))),
        columns_(std::move(columns)),
        marginCells_(options.ignoreMargin ? 0 : 1) {
    sheet_.Page = setup;
    for (int edge = 0; edge < std::ssize(columns_); ++edge) {
      const int pixels = edge == 0 ? columns_[0] : columns_[edge] - columns_[edge - 1];
      const int columnBefore = marginCells_ + edge - 1;
      if (columnBefore >= 0) sheet_.SetColumnWidth(columnBefore, pixels * kWidthPerPixel);
    }
  }

  void AddPage(PageBlocks page) {
    const Edges& rows = page.rowEdges;
    const int firstRow = rowBase_ + marginCells_;
    for (int edge = 0; edge < std::ssize(rows); ++edge) {
      const int pixels = edge == 0 ? rows[0] : rows[edge] - rows[edge - 1] + 1;
      const int rowAbove = firstRow + edge - 1;
      if (rowAbove >= 0) sheet_.SetRowHeight(rowAbove, pixels * kHeightPerPixel);
    }
    for (Block& block : page.blocks) {
      const Rect cells{marginCells_ + IndexOf(columns_, block.rect.left),
                       firstRow + IndexOf(rows, block.rect.top),
                       marginCells_ + IndexOf(columns_, block.rect.right),
                       firstRow + IndexOf(rows, block.rect.bottom)};
      Fill(cells, std::move(block.value), block.format);
    }
    rowBase_ += static_cast<int>(rows.size());
  }

  void BreakPage() { sheet_.BreakPageBefore(rowBase_); }

 private:
  // The covered cells carry the format too, because each draws its own piece of the border.
  void Fill(const Rect& cells, workbook::Value value, workbook::FormatId format) {
    sheet_.Merge(cells);
    for (int row = cells.top; row < cells.bottom; ++row) {
      for (int column = cells.left; column < cells.right; ++column) {
        sheet_.SetCell(row, column, std::exchange(value, workbook::Blank()), format);
      }
    }
  }

  workbook::Sheet& sheet_;
  const Edges columns_;
  const int marginCells_;
  int rowBase_ = 0;  // The rows that earlier pages have taken.
};

void LayOutOnOwnSheets(workbook::Workbook& book, std::vector<PageBlocks>& pages,
                       const PageExportOptions& options) {
  Edges columns;
  for (PageBlocks& page : pages) {
    columns = page.isNewTable ? page.columnEdges : Union(columns, page.columnEdges);
    SheetGrid grid(book, page.setup, columns, options);
    grid.AddPage(std::move(page));
  }
}

// A sheet has one width for each column, so its columns must suit all of its pages.
void LayOutOnOneSheet(workbook::Workbook& book, std::vector<PageBlocks>& pages,
                      const PageExportOptions& options) {
  Edges columns;
  for (const PageBlocks& page : pages) columns = Union(columns, page.columnEdges);
  SheetGrid grid(book, pages.front().setup, std::move(columns), options);
  for (PageBlocks& page : pages) {
    grid.AddPage(std::move(page));
    grid.BreakPage();
  }
}

}  // namespace

// No cell is set in it. 宋体 has the same digits, but where it is missing its stand-in is wider,
// and a page no longer fits the paper; this face is replaced by one of equal widths.
workbook::Font GridFont() { return {.name = "Times New Roman"_t, .points = 12, .charSet = 0}; }

void LayOutPages(workbook::Workbook& book, std::vector<PageBlocks> pages,
                 const PageExportOptions& options) {
  Assert(!pages.empty());
  if (options.sheetPerPage) {
    LayOutOnOwnSheets(book, pages, options);
  } else {
    LayOutOnOneSheet(book, pages, options);
  }
}

}  // namespace pq::pqOutput
