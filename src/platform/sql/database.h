// SQLite databases, with texts in UTF-8. A database and its queries serve one thread at a time.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "platform/core/exception.h"
#include "platform/files/path.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pq::sql {

PQ_EXCEPTION(ESqlError, Exception);
// The file is something else than an SQLite database.
PQ_EXCEPTION(ENotADatabase, ESqlError);
// The database, or the folder in which its journal would lie, may not be written.
PQ_EXCEPTION(EReadOnly, ESqlError);

// Null, an integer, a text or a blob.
using Value = std::variant<std::monostate, int64_t, Text, Bytes>;

// The rows of one statement. It must not outlive its database.
class Query {
 public:
  // Moves to the first row, or to the next; false when there is none.
  bool Next();

  // Columns count from 0. A null reads as 0 or as empty.
  int32_t IntAt(int column) const;
  int64_t Int64At(int column) const;
  Text TextAt(int column) const;
  Bytes BlobAt(int column) const;

 private:
  friend class Database;
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };

  explicit Query(sqlite3_stmt* statement) : statement_(statement) {}

  std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

// Waits a bounded time for other connections, in any process, that hold the file locked.
class Database {
 public:
  // Never creates the file. Where it may only be read, writing fails later with EReadOnly.
  static Database Open(const Path& file);
  static Database InMemory();

  // One statement, with a parameter for each "?".
  Query Select(const std::string& statement, std::initializer_list<Value> parameters = {});
  // The same, run to its end. Gives the number of rows that an insert, update or delete touched.
  int Execute(const std::string& statement, std::span<const Value> parameters);
  int Execute(const std::string& statement, std::initializer_list<Value> parameters = {}) {
    return Execute(statement, std::span(parameters));
  }
  // Several statements, without parameters.
  void ExecuteScript(const std::string& script);

  bool HasTable(const Text& table);
  bool HasColumn(const Text& table, const Text& column);

  // Gives unused space back, in place and as one transaction.
  void Compact();
  // Makes all further writing fail with EReadOnly.
  void ForbidWriting();
  // What a file with this database holds.
  Bytes Image();

 private:
  friend class Transaction;
  struct Close {
    void operator()(sqlite3* connection) const;
  };

  explicit Database(const char* name);
  Query Prepare(const std::string& statement, std::span<const Value> parameters);

  std::unique_ptr<sqlite3, Close> connection_;
};

enum class Intent {
  kRead,   // Several queries see one state.
  kWrite,  // Takes the write lock at once: two readers that both went on to write would deadlock.
};

// Rolls back unless it was committed.
class [[nodiscard]] Transaction {
 public:
  Transaction(Database& database, Intent intent);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  void Commit();

 private:
  Database& database_;
};

}  // namespace pq::sql
