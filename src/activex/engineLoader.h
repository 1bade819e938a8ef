// How the controls reach libpqcore.so. For the host's thread only.
#pragma once

#include "platform/files/path.h"
#include "platform/variant/interfaces.h"
#include "pq/pqReportIntf.h"

namespace pq::pqReportIntf {

// The folder in which the engine library is looked for.
void SetReportDllPath(const Path& folder);
// Loads the library, for good, unless it is loaded. Throws when it or the export is missing.
void* GetReportProc(const char* name);
// A new engine.
Ref<IpqReport> LoadReport();

// A new engine from the control library's own folder.
Ref<IpqReport> NewEngine();

// The result of one of the engine's getters of short strings.
Text ReadText(IpqReport& report, void (IpqReport::*getter)(ShortString&));

}  // namespace pq::pqReportIntf
