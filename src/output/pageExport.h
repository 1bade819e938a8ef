// The export of a report's pages to a workbook that looks like the printout.
#pragma once

#include "platform/files/path.h"

namespace pq::pqModel {
class TpqContent;
}

namespace pq::pqOutput {

struct PageExportOptions {
  Path file;  // An .xls file; any other extension gives HTML.
  int firstPage = 1;
  int lastPage = 1;
  bool sheetPerPage = false;
  bool ignoreMargin = true;  // Otherwise a column and a row stand for the left and top margins.
  bool openAfter = true;
};

// In the user's documents folder.
Path ProposedPageExportFile(const pqModel::TpqContent& report);

// Throws when the file was not written, and then leaves an existing one as it was. Leaves another
// page in `report`.
void ExportPages(pqModel::TpqContent& report, int pageCount, const PageExportOptions& options);

}  // namespace pq::pqOutput
