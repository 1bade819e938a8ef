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
// Whether the user's setting of this name is on.
bool IsDebugSwitchOn(const Text& name);

}  // namespace pq::pqDataReader
