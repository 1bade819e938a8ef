// The printer that keeps each job as a PDF in a folder.
#pragma once

#include "platform/spooler/spooler.h"

namespace pq::spooler {

Capabilities FolderCapabilities();
PrinterState FolderState(const Path& folder);

// Makes the folder when it is missing. The file is named by the moment of its arrival, in UTC:
// 20240229-130509-250000.pdf, with "-x3" before the dot when three copies were asked for.
void DeliverToFolder(const Path& folder, const Ticket& ticket, const Path& pdf);

}  // namespace pq::spooler
