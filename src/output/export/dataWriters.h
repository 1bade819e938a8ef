// The three writers of the data export. Each steps `progress` once for each detail record, replaces
// its file in one step and then opens it.
#pragma once

#include "base/pqProgressor.h"
#include "output/dataExport.h"

namespace pq::pqOutput {

// The only one that uses the name maps.
void WriteXLS(pqProgressor::TpqProgressor& progress, const ExportSource& source, const Path& file);
// The workbook that the setting "SlowExport" asks for: it leaves no field out, and its texts stay
// texts when they are edited.
void WriteExcelOLE(pqProgressor::TpqProgressor& progress, const ExportSource& source,
                   const Path& file);
// Gives the file the extension ".csv".
void WriteCSV(pqProgressor::TpqProgressor& progress, const ExportSource& source, const Path& file);

}  // namespace pq::pqOutput
