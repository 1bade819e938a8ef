// Puts pages on sheets whose rows and columns follow the edges of their cells.
#pragma once

#include "output/export/pageBlocks.h"
#include "output/pageExport.h"

namespace pq::pqOutput {

// The default font with which the columns come out as wide as on the page.
workbook::Font GridFont();

// Adds the sheets to `book`. There must be a page.
void LayOutPages(workbook::Workbook& book, std::vector<PageBlocks> pages,
                 const PageExportOptions& options);

}  // namespace pq::pqOutput
