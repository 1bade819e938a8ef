#include "engine/data/dataFiles.h"

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "platform/files/files.h"
#include "platform/table/packet.h"

namespace pq::pqEngine {
namespace {

Path MasterFile() { return pqUtils::DataDir() / "table_b.cds"; }
Path DetailFile() { return pqUtils::DataDir() / "table_m.cds"; }

std::optional<table::Table> ReadEitherForm(Path file) {
  if (!files::IsFile(file)) file.replace_extension("xml");
  if (!files::IsFile(file)) return std::nullopt;
  return table::LoadFromFile(file);
}

// Removed first, so that even a failure here leaves no header of the wrong bill.
void RestoreMasterFile(const std::optional<Bytes>& former) {
  files::Remove(MasterFile());
  if (former) files::ReplaceAtomically(MasterFile(), *former);
}

}  // namespace

std::optional<table::Table> ReadMasterFile() { return ReadEitherForm(MasterFile()); }
std::optional<table::Table> ReadDetailFile() { return ReadEitherForm(DetailFile()); }

void WriteDetailFile(const table::Table& detail) {
  vlUtils::ForceDir(pqUtils::DataDir());
  table::SaveToFile(detail, DetailFile());
}

void WriteDataFiles(const table::Table& master, const table::Table& detail) {
  vlUtils::ForceDir(pqUtils::DataDir());
  std::optional<Bytes> formerMaster;
  if (files::IsFile(MasterFile())) formerMaster = files::Read(MasterFile());

  table::SaveToFile(master, MasterFile());
  try {
    table::SaveToFile(detail, DetailFile());
  } catch (const std::exception&) {
    RestoreMasterFile(formerMaster);
    throw;
  }
}

}  // namespace pq::pqEngine
