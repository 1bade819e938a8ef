#include "store/styleDatabase.h"

#include <cerrno>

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

sql::Database TakeOver(const Path& file, ByteView accessFile) {
  sql::Database converted = Convert(accessFile);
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
    const Bytes content = files::Read(file);
    if (!access::IsAccessFile(content)) throw;
    return WithErrorPrefix(Format("无法转换 Access 数据库“%s”："_t, FromPath(file)),
                           [&] { return TakeOver(file, content); });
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
