// CONFIG.CFG, the settings file beside the library: KEY=value lines, read afresh each time.
#pragma once

#include "platform/files/path.h"

namespace pq::pqUtils {

Path ConfigFileName();

// What a read does when the file cannot be read: show it in a box, or stay quiet where the engine
// beside this copy reads the same file and shows it already.
enum class Unreadable { kShow, kQuiet };

// The value of the first line that begins with `key` in any case. A missing key is added to the
// file, where that can be written; a missing file is shown in a box, once until it can be read
// again. Both read as empty.
Text GetConfig(const Text& key, const Path& file = {}, Unreadable unreadable = Unreadable::kShow);
// Whether the value is "YES", or "NO", in any case. An empty value is neither.
bool IsConfigYes(const Text& key);
bool IsConfigNo(const Text& key, Unreadable unreadable = Unreadable::kShow);

// Replaces the value of an existing key and adds none. Throws when the file cannot be replaced.
void SetConfig(const Text& key, const Text& value);

}  // namespace pq::pqUtils
