#include "base/dataFiles.h"

#include <mutex>

#include "base/pqUtils.h"
#include "foundation/vlUtils.h"
#include "platform/files/fileSet.h"
#include "platform/files/files.h"
#include "platform/table/packet.h"

namespace pq::pqDataFiles {
namespace {

Path MasterFile() { return pqUtils::DataDir() / "table_b.cds"; }
Path DetailFile() { return pqUtils::DataDir() / "table_m.cds"; }

files::FileSet BothFiles() { return files::FileSet({MasterFile(), DetailFile()}); }
files::FileSet DetailAlone() { return files::FileSet({DetailFile()}); }

// The packets that this process saved last in a data folder. The batch worker may save too.
struct OwnDocument {
  Path folder;
  std::optional<Bytes> master;
  std::optional<Bytes> detail;
};

std::mutex ownDocumentLock;

OwnDocument& Own() {
  static auto* const document = new OwnDocument;
  return *document;
}

OwnDocument OwnDocumentHere() {
  const std::scoped_lock guard(ownDocumentLock);
  return Own().folder == pqUtils::DataDir() ? Own() : OwnDocument{};
}

// Readers as well as writers: a reader must not see a replacement half made either.
auto UnderLock(auto&& work) {
  const files::FolderLock lock(pqUtils::DataDir());
  BothFiles().Recover();
  DetailAlone().Recover();
  return work();
}

std::optional<table::Table> ReadEitherForm(Path file) {
  if (!files::IsFile(file)) file.replace_extension("xml");
  if (!files::IsFile(file)) return std::nullopt;
  return table::LoadFromFile(file);
}

std::optional<table::Table> OwnOrFile(const std::optional<Bytes>& own, const Path& file) {
  return own ? table::FromOwnPacket(*own) : ReadEitherForm(file);
}

}  // namespace

SavedPackets OwnPackets() {
  OwnDocument own = OwnDocumentHere();
  return {std::move(own.master), std::move(own.detail)};
}

void RememberSaved(std::optional<Bytes> master, std::optional<Bytes> detail) {
  const std::scoped_lock guard(ownDocumentLock);
  if (Own().folder != pqUtils::DataDir()) Own() = {pqUtils::DataDir(), {}, {}};
  if (master) Own().master = std::move(master);
  if (detail) Own().detail = std::move(detail);
}

std::pair<Path, Path> DataFileNames() {
  return {files::Resolve(MasterFile()).filename(), files::Resolve(DetailFile()).filename()};
}

std::optional<table::Table> ReadMasterFile() {
  return UnderLock([] { return ReadEitherForm(MasterFile()); });
}

std::optional<table::Table> ReadDetailFile() {
  return UnderLock([] { return ReadEitherForm(DetailFile()); });
}

SavedDocument ReadSavedDocument() {
  const OwnDocument own = OwnDocumentHere();
  if (own.master && own.detail) {
    return {table::FromOwnPacket(*own.master), table::FromOwnPacket(*own.detail)};
  }
  return UnderLock([&] {
    return SavedDocument{OwnOrFile(own.master, MasterFile()), OwnOrFile(own.detail, DetailFile())};
  });
}

void WriteDetailFile(const table::Table& detail) {
  vlUtils::ForceDir(pqUtils::DataDir());
  Bytes rows = table::ToPacket(detail);
  UnderLock([&] { DetailAlone().Replace({rows}, files::Durability::kCached); });
  RememberSaved(std::nullopt, std::move(rows));
}

void WriteDataFiles(const table::Table& master, const table::Table& detail) {
  vlUtils::ForceDir(pqUtils::DataDir());
  Bytes header = table::ToPacket(master);
  Bytes rows = table::ToPacket(detail);
  UnderLock([&] { BothFiles().Replace({header, rows}, files::Durability::kCached); });
  RememberSaved(std::move(header), std::move(rows));
}

}  // namespace pq::pqDataFiles
