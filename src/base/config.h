// CONFIG.CFG, the settings file beside the library: KEY=value lines, read afresh each time.
#pragma once

#include "platform/files/path.h"

namespace pq::pqUtils {

Path ConfigFileName();

// The value of the first line that begins with `key` in any case. A missing key is added to the
// file, where that can be written; a missing file is shown in a box, once until it can be read
// again. Both read as empty.
Text GetConfig(const Text& key, const Path& file = {});
// Whether the value is "YES", or "NO", in any case. An empty value is neither.
bool IsConfigYes(const Text& key);
bool IsConfigNo(const Text& key);

// Replaces the value of an existing key and adds none. Throws when the file cannot be replaced.
void SetConfig(const Text& key, const Text& value);

}  // namespace pq::pqUtils
