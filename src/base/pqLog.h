#pragma once

#include "foundation/vlLog.h"

namespace pq::pqLog {

// The log of both libraries. It lies in data/, whatever the data folder is called.
class TpqLog : public vlLog::TvlLog {
 protected:
  bool IsDebugging() const override { return false; }
  Path GetLogDir() const override;
};

// Makes TpqLog the library's log and installs its hooks. Each library calls it as it starts; it
// touches no file, and a second call does nothing.
inline void Register() { vlLog::SetLogClass(vlLog::ClassOf<TpqLog>); }

}  // namespace pq::pqLog
