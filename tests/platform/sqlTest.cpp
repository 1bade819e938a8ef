/*
 * Provokes SQLite failures on database files in the sandbox and checks that each exception names
 * its cause in Chinese while SQLite's own words go to the log. The log function appends to a
 * vector that all cases share, so it is emptied before each one. The damaged file is made from the
 * good one, and the foreign one is mere filler.
 */
#include "platform/sql/database.h"

#include <gmock/gmock.h>

#include "platform/files/files.h"
#include "platform/sql/causes.h"
#include "support/failure.h"
#include "support/sandbox.h"

namespace pq::sql {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> logged;

void Remember(const Text& sqliteText) { logged.push_back(sqliteText.ToUtf8()); }

// A database file with one table of a few pages.
Path NewDatabaseFile() {
  Database database = Database::InMemory();
  database.ExecuteScript(
      "CREATE TABLE t (x); INSERT INTO t VALUES (zeroblob(9000)); INSERT INTO t VALUES (1)");
  const Path file = test::Sandbox() / "styles.db";
  files::ReplaceAtomically(file, database.Image());
  return file;
}

TEST(SqlFailures, GiveTheCauseInChineseAndSQLitesWordsToTheLog) {
  SetFailureLog(&Remember);
  const Path file = NewDatabaseFile();
  Bytes damaged = files::Read(file);
  // Spoils the second page and leaves the first, which holds the header and the schema, so the
  // failure comes from reading t and not from opening the file.
  damaged.replace(4096, 4096, Bytes(4096, '\x7f'));
  const Path damagedFile = test::Sandbox() / "damaged.db";
  files::ReplaceAtomically(damagedFile, damaged);
  const Path foreignFile = test::Sandbox() / "foreign.db";
  files::ReplaceAtomically(foreignFile, Bytes(8192, 'x'));

  const struct {
    std::function<void()> failing;
    const char* cause;
    const char* sqliteWords;
  } cases[] = {
      {[&] { Database::Open(file).Select("SELECT * FROM printqvk").Next(); },
       "数据表“printqvk”不存在", "no such table: printqvk"},
      {[&] { Database::Open(file).Execute("CREATE TABLE [t] (y)"); }, "数据表“[t]”已存在",
       "already exists"},
      {[&] {
         Database database = Database::Open(file);
         database.ForbidWriting();
         database.Execute("DELETE FROM t");
       },
       "数据库是只读的，不能写入", "readonly"},
      {[&] {
         Database database = Database::Open(file);
         Query reading = database.Select("SELECT * FROM t");
         // The query has stepped to a row and is still open, and SQLite drops no table while a
         // statement is reading it.
         reading.Next();
         database.Execute("DROP TABLE t");
       },
       "数据库正被占用，已锁定", "locked"},
      {[&] {
         Database database = Database::Open(file);
         // The blob of 50,000 bytes needs more than twelve pages of 4096 bytes, so it runs into
         // this limit of five.
         database.ExecuteScript("PRAGMA max_page_count = 5");
         database.Execute("INSERT INTO t VALUES (zeroblob(50000))");
       },
       "磁盘已满，或数据库已达到最大容量", "full"},
      {[&] { Database::Open(damagedFile).Select("SELECT count(*) FROM t").Next(); },
       "数据库文件已损坏", "malformed"},
      {[&] { Database::Open(foreignFile); }, "文件不是数据库，或已损坏", "not a database"},
  };
  for (const auto& c : cases) {
    logged.clear();
    EXPECT_THAT(test::FailureOf(c.failing), HasSubstr(c.cause)) << c.sqliteWords;
    // ElementsAre with one matcher demands exactly one log entry for each failure.
    EXPECT_THAT(logged, ElementsAre(HasSubstr(c.sqliteWords)));
  }
  EXPECT_EQ(Database::Open(file).Select("SELECT count(*) FROM t").Next(), true);
}

}  // namespace
}  // namespace pq::sql
