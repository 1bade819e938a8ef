// The two files in the data folder through which a bill's data pass from one report to the next.
//
// Several processes may share them. Each reads and writes them whole under the data folder's lock,
// and first finishes or undoes what a process that was killed while saving them left.
#pragma once

#include <optional>

#include "platform/files/path.h"
#include "platform/table/table.h"

namespace pq::pqEngine {

// From the binary file, or else the XML one; nothing when neither exists.
std::optional<table::Table> ReadMasterFile();
std::optional<table::Table> ReadDetailFile();

struct SavedDocument {
  std::optional<table::Table> master;
  std::optional<table::Table> detail;
};
// What this process last saved as the data files, whatever another process has saved since; the
// files as they are for what it has not saved.
SavedDocument ReadSavedDocument();

// The names of the binary files as they lie in the data folder, whose case another program may
// have chosen.
std::pair<Path, Path> DataFileNames();

void WriteDetailFile(const table::Table& detail);
// After a failure both are as they were; once written, not even a kill leaves them half replaced.
void WriteDataFiles(const table::Table& master, const table::Table& detail);

}  // namespace pq::pqEngine
