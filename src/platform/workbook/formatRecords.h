// The fonts, number formats, cell formats and colours of an .xls file.
#pragma once

#include "platform/workbook/records.h"
#include "platform/workbook/workbook.h"

namespace pq::workbook {

void WriteFormats(RecordStream& out, const Workbook& book);

// The number by which a cell refers to a format that WriteFormats wrote.
int XfIndex(FormatId format);

}  // namespace pq::workbook
