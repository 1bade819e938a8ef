/*
 * Wraps a SQLite connection, its statements and its transactions, and turns failures into
 * exceptions. Prepare compiles a statement and binds its values, Query::Next steps through it, and
 * Execute does both to the end. Failures of statements meet in Fail, which reads the error kept by
 * the connection and so must run before another call on it replaces that error.
 */
#include "platform/sql/database.h"

#include <sqlite3.h>

#include <cerrno>

#include "platform/core/scope.h"
#include "platform/sql/causes.h"

namespace pq::sql {
namespace {

constexpr int kLockWaitMilliseconds = 20'000;

// The user reads a cause in Chinese, and the log gets SQLite's own words.
Text CauseIn(sqlite3* connection) {
  // Copied at once, because SQLite may overwrite its message buffer on the next call.
  const std::string message = sqlite3_errmsg(connection);
  const int code = sqlite3_extended_errcode(connection);
  LogFailure(Format("SQLite: %s (%d)"_t, Text::FromUtf8(message), code));
  return CauseOf(code, message, sqlite3_system_errno(connection));
}

[[noreturn]] void Fail(sqlite3* connection) {
  const int code = sqlite3_errcode(connection);
  const Text cause = CauseIn(connection);
  if (code == SQLITE_NOTADB) throw ENotADatabase(cause);
  // On a read-only medium SQLite may fail to open a file it needs for writing, such as its
  // journal, and reports SQLITE_CANTOPEN; errno shows the real reason.
  const bool mediumIsReadOnly =
      code == SQLITE_CANTOPEN && sqlite3_system_errno(connection) == EROFS;
  if (code == SQLITE_READONLY || mediumIsReadOnly) throw EReadOnly(cause);
  throw ESqlError(cause);
}

// Visits a Value and binds it by its type. Places count from 1, as SQLite numbers its parameters.
struct Binder {
  int operator()(std::monostate) const { return sqlite3_bind_null(statement, place); }
  int operator()(int64_t number) const { return sqlite3_bind_int64(statement, place, number); }
  int operator()(const Text& text) const {
    const std::string utf8 = text.ToUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, since utf8 is gone when this returns.
    return sqlite3_bind_text64(statement, place, utf8.data(), utf8.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
  }
  int operator()(const Bytes& blob) const {
    return sqlite3_bind_blob64(statement, place, blob.data(), blob.size(), SQLITE_TRANSIENT);
  }

  sqlite3_stmt* statement;
  int place;
};

// The blob is fetched before its length, because fetching may convert the value and change its
// size. The view holds only until the statement is stepped or finalized; a NULL gives an empty
// one.
ByteView ContentOf(sqlite3_stmt* statement, int column) {
  const auto* const data = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return {data, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

}  // namespace

void Query::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// True while there is a row to read, false at the end. Do not call it again after false: SQLite
// would start the statement afresh.
bool Query::Next() {
  const int outcome = sqlite3_step(statement_.get());
  if (outcome != SQLITE_ROW && outcome != SQLITE_DONE) Fail(sqlite3_db_handle(statement_.get()));
  return outcome == SQLITE_ROW;
}

// Columns count from 0. A NULL reads as 0, and a number beyond 32 bits loses its upper half:
// 4294967297 reads as 1. Int64At keeps it whole.
int32_t Query::IntAt(int column) const { return sqlite3_column_int(statement_.get(), column); }

int64_t Query::Int64At(int column) const { return sqlite3_column_int64(statement_.get(), column); }

Text Query::TextAt(int column) const { return Text::FromUtf8(ContentOf(statement_.get(), column)); }

Bytes Query::BlobAt(int column) const { return Bytes(ContentOf(statement_.get(), column)); }

// The v2 form puts off the closing until the last statement is finalized, so a Query may outlive
// its Database.
void Database::Close::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }

Database::Database(const char* name) {
  sqlite3* connection = nullptr;
  // Without SQLITE_OPEN_CREATE, a missing file is a failure and no empty database is made in its
  // place.
  const int outcome = sqlite3_open_v2(name, &connection, SQLITE_OPEN_READWRITE, nullptr);
  // Taken over before the outcome is checked, since a failed opening usually leaves a connection
  // that must be closed too.
  connection_.reset(connection);
  if (outcome != SQLITE_OK) {
    const int cause = sqlite3_system_errno(connection);
    throw ESqlError(cause ? SystemErrorText(cause) : CauseIn(connection));
  }
  sqlite3_busy_timeout(connection, kLockWaitMilliseconds);
}

Database Database::Open(const Path& file) {
  try {
    // Absolute, so that no name can pass for a URI.
    Database database(std::filesystem::absolute(file).c_str());
    // SQLite does not look at the file until a statement needs it.
    database.Execute("SELECT 1 FROM sqlite_schema LIMIT 1");
    return database;
  } catch (ESqlError& error) {
    // Changes the caught exception itself, so the bare throw passes on its original type along
    // with the new message.
    error.SetMessage(Format("无法打开数据库“%s”：%s"_t, FromPath(file), error.Message()));
    throw;
  }
}

Database Database::InMemory() { return Database(":memory:"); }

Query Database::Prepare(const std::string& statement, std::span<const Value> parameters) {
  sqlite3* const connection = connection_.get();
  sqlite3_stmt* prepared = nullptr;
  // Compiles only the first statement in the text; ExecuteScript is for several.
  if (sqlite3_prepare_v2(connection, statement.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
    Fail(connection);
  }
  // Owns the statement from here on, so a failed binding still finalizes it.
  Query query(prepared);
  Assert(std::ssize(parameters) == sqlite3_bind_parameter_count(prepared));
  int place = 0;
  for (const Value& parameter : parameters) {
    if (std::visit(Binder{prepared, ++place}, parameter) != SQLITE_OK) Fail(connection);
  }
  return query;
}

Query Database::Select(const std::string& statement, std::initializer_list<Value> parameters) {
  return Prepare(statement, parameters);
}

// Runs the statement to its end and discards its rows. The count is that of the latest INSERT,
// UPDATE or DELETE on the connection, so after another kind of statement, such as BEGIN, it says
// nothing about that statement.
int Database::Execute(const std::string& statement, std::span<const Value> parameters) {
  Query query = Prepare(statement, parameters);
  while (query.Next()) continue;
  return sqlite3_changes(connection_.get());
}

// Stops at the first failure. Statements before it keep their effect unless a transaction around
// them is rolled back.
void Database::ExecuteScript(const std::string& script) {
  if (sqlite3_exec(connection_.get(), script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail(connection_.get());
  }
}

bool Database::HasTable(const Text& table) {
  return Select("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE",
                {table})
      .Next();
}

bool Database::HasColumn(const Text& table, const Text& column) {
  return Select("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {table, column})
      .Next();
}

// The working copy stays in memory, since the host may have no folder for temporary files.
void Database::Compact() { ExecuteScript("PRAGMA temp_store = MEMORY; VACUUM"); }

// Holds for this connection alone; a later write fails with SQLITE_READONLY, which Fail throws as
// EReadOnly.
void Database::ForbidWriting() { Execute("PRAGMA query_only = ON"); }

Bytes Database::Image() {
  sqlite3_int64 size = 0;
  unsigned char* const image = sqlite3_serialize(connection_.get(), "main", &size, 0);
  if (!image) throw ESqlError(SystemErrorText(ENOMEM));
  // The image is SQLite's allocation and needs sqlite3_free, even when copying it into Bytes
  // throws.
  const OnExit release([&] { sqlite3_free(image); });
  return Bytes(reinterpret_cast<const char*>(image), size);
}

// BEGIN IMMEDIATE takes the write lock now, so any wait for another writer comes here and not
// halfway through the work. Plain BEGIN takes no lock until a statement needs one.
Transaction::Transaction(Database& database, Intent intent) : database_(database) {
  database_.Execute(intent == Intent::kWrite ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  sqlite3* const connection = database_.connection_.get();
  // Autocommit is off only while a transaction is open. After a commit, or when SQLite has rolled
  // back by itself on an error, nothing is left to undo.
  if (!sqlite3_get_autocommit(connection)) {
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// If this throws with the transaction still open, the destructor rolls it back.
void Transaction::Commit() { database_.Execute("COMMIT"); }

}  // namespace pq::sql
