// The export of a report's data, as opposed to its pages: a title, the master record and a table of
// the detail rows, as a workbook or as CSV.
#pragma once

#include <map>

#include "data/pqClientDB.h"

namespace pq::pqOutput {

// The full name for each field name that had to be cut.
using NameMap = std::map<Text, Text, LessIgnoringCase>;

// Borrowed for one call. The master set stands on the record to export.
struct ExportSource {
  const Text& name;  // Of the template.
  const pqClientDB::TpqClientDataSet& master;
  const pqClientDB::TpqClientDataSet& detail;
  const NameMap* masterMap = nullptr;
  const NameMap* detailMap = nullptr;
};

// Both throw when the file was not written, and then leave an existing one as it was. A written
// file is opened for the user; one that cannot be opened has still been exported.

// Asks the user for the file. False when they back out.
[[nodiscard]] bool ExportData(const ExportSource& source);
// Always a workbook, under exactly that name and without the maps.
void ExportToFile(const ExportSource& source, const Path& file);

// The column of this field is exported without a caption from now on. Safe on any thread.
void AddHiddenExportField(const Text& fieldName);

// The caption of column `index` of `dataSet`. A field of `other` can supply it.
Text GetExportCaption(int index, const pqClientDB::TpqClientDataSet& dataSet,
                      const pqClientDB::TpqClientDataSet& other, const NameMap* map);

}  // namespace pq::pqOutput
