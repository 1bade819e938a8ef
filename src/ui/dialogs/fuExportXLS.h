#pragma once

namespace pq::pqModel {
class TpqContent;
}

namespace pq::fuExportXLS {

// Asks which pages go to which workbook or HTML file, and exports them. Whether any were exported.
// Leaves another page in `report`.
bool ShowPageExport(pqModel::TpqContent& report, int pageCount);

}  // namespace pq::fuExportXLS
