// What both readers need to fetch their data.
#pragma once

#include "foundation/vlHTTP.h"
#include "platform/files/path.h"

namespace pq::pqDataReader {

// A client that shows its progress in a window for as long as it lives.
vlHTTP::TvlHTTP CreateHTTP();
Bytes HTTPGet(const Text& url);

// In the data folder, named after the present moment, without an extension.
Path DebugFileBaseName();
// Under that name and the extension, or with a number after it where a file of that name exists.
void SaveDebugFile(const std::string& extension, ByteView content);
// Each address "scheme://user:password@host" in the text without its password, also where a JSON
// text writes "\/" for "/".
Text WithoutPasswords(const Text& text);
// Whether the user's setting of this name is on.
bool IsDebugSwitchOn(const Text& name);

}  // namespace pq::pqDataReader
