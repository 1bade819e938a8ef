/*
 * Keeps a bill's master and detail tables as two files in the data folder. Reading prefers the
 * binary form and falls back on XML of the same stem; writing goes to the binary names alone, and
 * the pair is replaced together under the folder's lock.
 */
#include "engine/data/dataFiles.h"

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "platform/files/files.h"
#include "platform/files/replacement.h"
#include "platform/table/packet.h"

namespace pq::pqEngine {
namespace {

Path MasterFile() { return pqUtils::DataDir() / "table_b.cds"; }
Path DetailFile() { return pqUtils::DataDir() / "table_m.cds"; }

std::optional<table::Table> ReadEitherForm(Path file) {
  // Without table_b.cds, for instance, table_b.xml is tried.
  if (!files::IsFile(file)) file.replace_extension("xml");
  if (!files::IsFile(file)) return std::nullopt;
  return table::LoadFromFile(file);
}

}  // namespace

std::pair<Path, Path> DataFileNames() {
  return {files::Resolve(MasterFile()).filename(), files::Resolve(DetailFile()).filename()};
}

std::optional<table::Table> ReadMasterFile() { return ReadEitherForm(MasterFile()); }
std::optional<table::Table> ReadDetailFile() { return ReadEitherForm(DetailFile()); }

void WriteDetailFile(const table::Table& detail) {
  vlUtils::ForceDir(pqUtils::DataDir());
  table::SaveToFile(detail, DetailFile());
}

void WriteDataFiles(const table::Table& master, const table::Table& detail) {
  vlUtils::ForceDir(pqUtils::DataDir());
  // Both packets are made before the lock is taken, so a table that cannot be encoded touches
  // neither file.
  const Bytes header = table::ToPacket(master);
  const Bytes rows = table::ToPacket(detail);
  const files::FolderLock lock(pqUtils::DataDir());  // Another process may be saving its bill.
  files::Replacement({{MasterFile(), header}, {DetailFile(), rows}}, files::Durability::kCached)
      .Commit();
}

}  // namespace pq::pqEngine
