#include "store/styleDatabase.h"

#include <cerrno>
#include <map>
#include <mutex>

#include "platform/access/accessFile.h"
#include "platform/files/files.h"

namespace pq::pqStore {
namespace {

constexpr char kSchema[] =
#include "store/schema.inc"
    ;

// The counter also goes on above orphaned numbered styles, or a new template would adopt them.
constexpr char kContinueIds[] = R"(
  DELETE FROM sqlite_sequence WHERE name = 'printqvk';
  INSERT INTO sqlite_sequence (name, seq)
    SELECT 'printqvk', max(id) FROM (SELECT 0 AS id UNION SELECT ID FROM printqvk
                                     UNION SELECT CAST(PID AS INTEGER) FROM printmode))";

constexpr char kOptionalColumn[] = "RecNumber";

bool HasColumn(const access::Table& table, const std::string& name) {
  return std::ranges::find(table.columns, name) != table.columns.end();
}

void CopyRows(const access::TableRequest& request, const std::optional<access::Table>& table,
              sql::Database& database) {
  const Text tableName = Text::FromUtf8(request.name);
  if (!table) throw Exception(Format("缺少数据表 %s"_t, tableName));
  std::string columns;
  std::string places;
  for (const std::string& column : request.columns) {
    if (HasColumn(*table, column)) {
      columns += (columns.empty() ? "" : ", ") + column;
      places += places.empty() ? "?" : ", ?";
    } else if (column == kOptionalColumn) {
      database.Execute("ALTER TABLE [" + request.name + "] DROP COLUMN " + column);
    } else {
      throw Exception(Format("数据表 %s 缺少字段 %s"_t, tableName, Text::FromUtf8(column)));
    }
  }
  const std::string insert =
      "INSERT INTO [" + request.name + "] (" + columns + ") VALUES (" + places + ")";
  for (const std::vector<sql::Value>& row : table->rows) database.Execute(insert, row);
}

sql::Database Convert(ByteView accessFile) {
  enum { kTemplates, kNumberedStyles, kTemplateVersions, kStoreVersion };
  const std::vector<access::TableRequest> requests = {
      {"printqvk", {"ID", "FNames", "FStream", "FMemo", "FSetId", kOptionalColumn}},
      {"printmode", {"PID", "Fnames", "FStream", "FMemo", "FtypeID"}},
      {"Update", {"ID", "Name", "Version"}},
      {"Version", {"ID", "Version", "Memo"}}};
  const std::vector<std::optional<access::Table>> tables = access::ReadTables(accessFile, requests);

  sql::Database database = sql::Database::InMemory();
  const auto copy = [&](size_t which) { CopyRows(requests[which], tables.at(which), database); };
  database.ExecuteScript(kSchema);
  copy(kTemplates);
  copy(kNumberedStyles);
  database.ExecuteScript(kContinueIds);
  if (tables.at(kTemplateVersions)) {
    database.Execute(kCreateUpdateTable);
    copy(kTemplateVersions);
  }
  if (tables.at(kStoreVersion)) {
    database.Execute(kCreateVersionTable);
    copy(kStoreVersion);
  }
  return database;
}

// As ZOVO.access.mdb, ZOVO.access-2.mdb and so on: a different file kept earlier is not
// overwritten.
void KeepBeside(const Path& file, ByteView content) {
  for (int number = 1;; ++number) {
    const std::string suffix = number == 1 ? "" : "-" + std::to_string(number);
    const Path kept = Path(file).replace_extension(".access" + suffix + ".mdb");
    if (!files::IsFile(kept)) return files::ReplaceAtomically(kept, content);
    if (files::Read(kept) == content) return;
  }
}

struct FileVersion {
  Path file;
  std::filesystem::file_time_type modified;
  uintmax_t size;

  friend auto operator<=>(const FileVersion&, const FileVersion&) = default;
};

std::optional<FileVersion> VersionOf(const Path& file) {
  std::error_code error;
  FileVersion version{std::filesystem::absolute(file, error),
                      std::filesystem::last_write_time(file, error),
                      std::filesystem::file_size(file, error)};
  if (error) return std::nullopt;
  return version;
}

// A reader that gives up may have taken its whole time, on every open. So a file that could not be
// converted is not tried again in this process until it changes. Safe on any thread.
sql::Database ConvertOnce(const std::optional<FileVersion>& version, ByteView accessFile) {
  static auto* const mutex = new std::mutex;
  static auto* const failures = new std::map<FileVersion, Text>;
  if (version) {
    const std::lock_guard lock(*mutex);
    if (const auto known = failures->find(*version); known != failures->end()) {
      throw Exception(known->second);
    }
  }
  try {
    return Convert(accessFile);
  } catch (const access::ENoProcess&) {
    throw;
  } catch (const Exception& error) {
    const std::lock_guard lock(*mutex);
    if (version) failures->insert_or_assign(*version, error.Message());
    throw;
  }
}

sql::Database TakeOver(const Path& file, const std::optional<FileVersion>& version,
                       ByteView accessFile) {
  sql::Database converted = ConvertOnce(version, accessFile);
  try {
    KeepBeside(file, accessFile);
    files::ReplaceAtomically(file, converted.Image());
  } catch (const files::EFileError& error) {
    if (error.Code() != EACCES && error.Code() != EPERM && error.Code() != EROFS) throw;
    converted.ForbidWriting();
    return converted;
  }
  return sql::Database::Open(file);
}

// SQLite is asked once more under the lock, because another store may have been quicker. Only what
// it refuses may be read directly: closing a file drops every lock that this process has on it.
sql::Database OpenForeign(const Path& file) {
  const files::FolderLock lock(std::filesystem::absolute(file).parent_path());
  try {
    return sql::Database::Open(file);
  } catch (const sql::ENotADatabase&) {
    // Taken first: a change meanwhile makes the next open try again.
    const std::optional<FileVersion> version = VersionOf(file);
    const Bytes content = files::Read(file);
    if (!access::IsAccessFile(content)) throw;
    return WithErrorPrefix(Format("无法转换 Access 数据库“%s”："_t, FromPath(file)),
                           [&] { return TakeOver(file, version, content); });
  }
}

}  // namespace

sql::Database OpenStyleDatabase(const Path& file) {
  const Path found = files::Resolve(file);
  try {
    return sql::Database::Open(found);
  } catch (const sql::ENotADatabase&) {
    return OpenForeign(found);
  }
}

bool HasRecNumbers(sql::Database& database) {
  return database.HasColumn("printqvk"_t, "RecNumber"_t);
}

}  // namespace pq::pqStore
