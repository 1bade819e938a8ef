// The two files in the data folder through which a bill's data pass from one report to the next.
//
// Several processes may share them. Each reads and writes them whole under the data folder's lock,
// and first finishes or undoes what a process that was killed while saving them left.
#pragma once

#include <optional>

#include "platform/files/path.h"
#include "platform/table/table.h"

namespace pq::pqDataFiles {

// From the binary file, or else the XML one; nothing when neither exists.
std::optional<table::Table> ReadMasterFile();
std::optional<table::Table> ReadDetailFile();

struct SavedDocument {
  std::optional<table::Table> master;
  std::optional<table::Table> detail;
};
// What this process last saved as the data files, whatever another process has saved since; the
// files as they are for what it has not saved. Both come from one reading of the folder.
SavedDocument ReadSavedDocument();

// The packets that this process saved last in the data folder; nothing for a file that it has not
// saved there.
struct SavedPackets {
  std::optional<Bytes> master;
  std::optional<Bytes> detail;
};
SavedPackets OwnPackets();
// For what another library of this process has just saved there.
void RememberSaved(std::optional<Bytes> master, std::optional<Bytes> detail);

// The names of the binary files as they lie in the data folder, whose case another program may
// have chosen.
std::pair<Path, Path> DataFileNames();

void WriteDetailFile(const table::Table& detail);
// After a failure both are as they were; once written, not even a kill leaves them half replaced.
void WriteDataFiles(const table::Table& master, const table::Table& detail);

}  // namespace pq::pqDataFiles
