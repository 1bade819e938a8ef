// The two files in the data folder through which a bill's data pass from one report to the next.
#pragma once

#include <optional>

#include "platform/files/path.h"
#include "platform/table/table.h"

namespace pq::pqEngine {

// From the binary file, or else the XML one; nothing when neither exists.
std::optional<table::Table> ReadMasterFile();
std::optional<table::Table> ReadDetailFile();

// The names of the binary files as they lie in the data folder, whose case another program may
// have chosen.
std::pair<Path, Path> DataFileNames();

void WriteDetailFile(const table::Table& detail);
// After a failure both are as they were. Not even a crash pairs one bill's header with another's
// rows: it may leave no header.
void WriteDataFiles(const table::Table& master, const table::Table& detail);

}  // namespace pq::pqEngine
