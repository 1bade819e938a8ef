// The database stores: template numbers, versions and compaction, which style updates need.
#include "store/pqStore.h"
#include "store/styleDatabase.h"

namespace pq::pqStore {
namespace {

// The row with the lowest ID holds the version that GetStoreVersion reports.
constexpr char kSelectStoreVersion[] = "SELECT Version FROM Version ORDER BY ID";

// No row counts as version 0.
int32_t FirstNumber(sql::Query rows) { return rows.Next() ? rows.IntAt(0) : 0; }

// Both statements get the same parameters in the same order, so their placeholders must match: the
// inserts name Version first because the updates do. The write transaction keeps another
// connection from adding the row between the two.
void UpdateOrInsert(sql::Database& database, const std::string& update, const std::string& insert,
                    std::initializer_list<sql::Value> parameters) {
  sql::Transaction transaction(database, sql::Intent::kWrite);
  if (database.Execute(update, parameters) == 0) database.Execute(insert, parameters);
  transaction.Commit();
}

}  // namespace

// Writes to the template that was last loaded or saved, as CurrentID says, so one of these has to
// come first. Does nothing where the table has no such column.
void TpqDatabaseStore::SetRecNumber(int64_t recNumber) {
  sql::Database& database = Connect();
  if (!HasRecNumbers(database)) return;
  database.Execute("UPDATE printqvk SET RecNumber = ? WHERE ID = ?", {recNumber, CurrentID});
}

Text TpqDatabaseStore::GetNameByRecNumber(int64_t recNumber) {
  return WithErrorPrefix("根据模板号读取模板名错误！"_t, [&] {
    sql::Database& database = Connect();
    // A database without template numbers gives an empty name, just like an unknown number.
    if (!HasRecNumbers(database)) return Text();
    sql::Query row =
        database.Select("SELECT FNames FROM printqvk WHERE RecNumber = ? ORDER BY ID", {recNumber});
    return row.Next() ? row.TextAt(0) : Text();
  });
}

void TpqDatabaseStore::SetNameByRecNumber(int64_t recNumber, const Text& name) {
  WithErrorPrefix("根据模板号设置模板名错误！"_t, [&] {
    sql::Database& database = Connect();
    if (!HasRecNumbers(database)) return;
    sql::Transaction transaction(database, sql::Intent::kWrite);
    // Of several templates with this number, the one with the highest ID is kept. If 3 and 7 both
    // have number 12, 7 gets the name and 3 is deleted, along with any other template that already
    // has the name.
    sql::Query found =
        database.Select("SELECT max(ID) FROM printqvk WHERE RecNumber = ?", {recNumber});
    const int64_t id = found.Next() ? found.Int64At(0) : 0;
    if (id == 0) return;
    // Their numbered styles go with them, or they would lie about as styles of no template.
    const std::string replaced =
        " FROM printqvk WHERE ID <> ? AND (RecNumber = ? OR FNames = ? COLLATE NOCASE)";
    // The numbered styles must go first: they are found through the template rows that the next
    // statement deletes.
    database.Execute("DELETE FROM printmode WHERE PID IN (SELECT ID" + replaced + ")",
                     {id, recNumber, name});
    database.Execute("DELETE" + replaced, {id, recNumber, name});
    // The name is stored as given, without the conversion that saving a style applies to it.
    database.Execute("UPDATE printqvk SET FNames = ? WHERE ID = ?", {name, id});
    transaction.Commit();
  });
}

int32_t TpqDatabaseStore::GetTemplateVersion(const Text& name) {
  return WithErrorPrefix("获取报表模版版本号失败，原因:"_t, [&] {
    // Update is an SQL keyword, so the table's name needs the brackets. A name without a row has
    // version 0.
    return FirstNumber(Connect().Select(
        "SELECT Version FROM [Update] WHERE Name = ? COLLATE NOCASE ORDER BY ID", {name}));
  });
}

void TpqDatabaseStore::SetTemplateVersion(const Text& name, int32_t version) {
  GetTemplateVersion(name);  // A table that cannot even be read fails with its own message.
  WithErrorPrefix("更新报表模版版本号失败，原因:"_t, [&] {
    UpdateOrInsert(Connect(), "UPDATE [Update] SET Version = ? WHERE Name = ? COLLATE NOCASE",
                   "INSERT INTO [Update] (Version, Name) VALUES (?, ?)", {version, name});
  });
}

int32_t TpqDatabaseStore::GetStoreVersion() {
  // Starting the query and reading its row fail under separate messages, the first of them chosen
  // by the kind of store.
  sql::Query rows =
      WithErrorPrefix(VersionTableFailure(), [&] { return Connect().Select(kSelectStoreVersion); });
  return WithErrorPrefix("获取报表版本号失败，原因:"_t,
                         [&] { return FirstNumber(std::move(rows)); });
}

void TpqDatabaseStore::SetStoreVersion(int32_t version) {
  // Reading first makes an unusable table fail with the message for reading, not the one for
  // updating.
  WithErrorPrefix("获取报表版本号失败，原因:"_t, [&] { Connect().Execute(kSelectStoreVersion); });
  WithErrorPrefix("更新报表版本号失败，原因:"_t, [&] {
    // There is no WHERE, so every row gets the version and it does not matter which one
    // GetStoreVersion reads first.
    UpdateOrInsert(Connect(), "UPDATE Version SET Version = ?",
                   "INSERT INTO Version (Version, Memo) VALUES (?, '')", {version});
  });
}

bool TpqDatabaseStore::TableExists(const Text& tableName) { return Connect().HasTable(tableName); }

void TpqDatabaseStore::CreateVersionTable() {
  WithErrorPrefix("创建版本信息表Version失败，原因:"_t,
                  [&] { Connect().Execute(kCreateVersionTable); });
}

void TpqDatabaseStore::CreateUpdateTable() {
  WithErrorPrefix("创建更新表Update失败，原因:"_t, [&] { Connect().Execute(kCreateUpdateTable); });
}

// Failure is reported by an exception, so the result is true whenever there is one.
bool TpqDatabaseStore::CompactDatabase() {
  WithErrorPrefix("报表模版数据库压缩失败，原因:"_t, [&] { Connect().Compact(); });
  return true;
}

}  // namespace pq::pqStore
