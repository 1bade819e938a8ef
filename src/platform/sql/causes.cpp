/*
 * Turns SQLite result codes into sentences for the user, and hands SQLite's own text to a writer
 * that can be exchanged at run time. Most codes map straight to a fixed sentence; the general
 * error is told apart by its message, and failures to open, read or write gain the system's
 * reason.
 */
#include "platform/sql/causes.h"

#include <sqlite3.h>

#include <atomic>

#include "platform/core/exception.h"

namespace pq::sql {
namespace {

std::atomic<FailureLog> failureLog{nullptr};

// SQLITE_ERROR stands for many causes, which only its message tells apart: a beginning and an end
// around a name.
struct NamedCause {
  std::string_view start;
  std::string_view end;
  const char* pattern;  // UTF-8, with one "%s" for the name.
};

constexpr NamedCause kStatementCauses[] = {
    {"no such table: ", "", "数据表“%s”不存在"},
    {"no such column: ", "", "字段“%s”不存在"},
    {"table ", " already exists", "数据表“%s”已存在"},
    {"duplicate column name: ", "", "字段“%s”已存在"},
};

// For "table orders already exists", 27 bytes long, the start takes 6 and the end 15, which leaves
// the 6 bytes of "orders" as the name. A message that fits no pattern gets the general sentence.
Text StatementCause(std::string_view message) {
  for (const NamedCause& cause : kStatementCauses) {
    // Demands at least one byte of name, and keeps the length computed below from wrapping around.
    if (message.size() <= cause.start.size() + cause.end.size()) continue;
    if (!message.starts_with(cause.start) || !message.ends_with(cause.end)) continue;
    const std::string_view name =
        message.substr(cause.start.size(), message.size() - cause.start.size() - cause.end.size());
    return Format(Text::FromUtf8(cause.pattern), Text::FromUtf8(name));
  }
  return "数据库语句有误"_t;
}

Text WithSystemError(const Text& cause, int systemError) {
  return systemError == 0 ? cause : cause + "："_t + SystemErrorText(systemError);
}

}  // namespace

Text CauseOf(int code, const std::string& message, int systemError) {
  // An extended code keeps its primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
  // 0xFF gives 10, SQLITE_IOERR. The default case still shows the whole code.
  switch (code & 0xFF) {
    case SQLITE_ERROR:
      return StatementCause(message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "数据库正被占用，已锁定"_t;
    case SQLITE_READONLY:
      return "数据库是只读的，不能写入"_t;
    case SQLITE_FULL:
      return "磁盘已满，或数据库已达到最大容量"_t;
    case SQLITE_CORRUPT:
      return "数据库文件已损坏"_t;
    case SQLITE_NOTADB:
      return "文件不是数据库，或已损坏"_t;
    case SQLITE_CANTOPEN:
      return WithSystemError("无法打开数据库文件"_t, systemError);
    case SQLITE_IOERR:
      return WithSystemError("读写数据库文件出错"_t, systemError);
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "没有访问数据库的权限"_t;
    case SQLITE_NOMEM:
      return "内存不足"_t;
    case SQLITE_TOOBIG:
      return "数据过大"_t;
    case SQLITE_CONSTRAINT:
      return "数据违反了数据库的约束"_t;
    default:
      return Format("数据库出错（错误码 %d）"_t, code);
  }
}

void SetFailureLog(FailureLog log) { failureLog = log; }

void LogFailure(const Text& sqliteText) {
  // Loaded once, so the pointer tested is the one called even if another thread changes it
  // meanwhile. Without a writer the text is dropped.
  if (const FailureLog log = failureLog) log(sqliteText);
}

}  // namespace pq::sql
