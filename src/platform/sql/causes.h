// What the user reads when SQLite fails: a cause in Chinese. SQLite's own English text is for the
// log alone, which this layer cannot reach; the room that can passes a writer in.
#pragma once

#include <string>

#include "platform/text/text.h"

namespace pq::sql {

// SQLite's primary or extended result code and its message; `systemError` is the errno behind an
// input or output failure, or 0.
Text CauseOf(int code, const std::string& message, int systemError);

// Receives SQLite's own text of each failure, on the thread where it happened.
using FailureLog = void (*)(const Text& sqliteText);
void SetFailureLog(FailureLog log);
void LogFailure(const Text& sqliteText);

}  // namespace pq::sql
