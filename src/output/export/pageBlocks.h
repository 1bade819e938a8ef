// A page in a workbook's terms, but not yet on a grid.
#pragma once

#include "platform/workbook/workbook.h"

namespace pq::pqModel {
class TpqModel;
}

namespace pq::pqOutput {

// What one cell of the page becomes.
struct Block {
  Rect rect;  // Pixels.
  workbook::Value value;
  workbook::FormatId format = workbook::FormatId::kDefault;
};

// Positions on a page, in pixels and ascending, each once.
using Edges = std::vector<int>;

struct PageBlocks {
  std::vector<Block> blocks;  // None meets another, and their sides are among the edges.
  Edges columnEdges;
  Edges rowEdges;
  workbook::PageSetup setup;
  bool isNewTable = true;  // It has no use for the columns of the pages before it.
};

// For the lines that `page` holds now. Their formats are added to `book`.
PageBlocks BlocksOfPage(const pqModel::TpqModel& page, workbook::Workbook& book);

}  // namespace pq::pqOutput
