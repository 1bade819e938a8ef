#include "base/pqLog.h"

#include "foundation/vlUtils.h"

namespace pq::pqLog {

Path TpqLog::GetLogDir() const { return vlUtils::ModulePath() / "data/"; }

}  // namespace pq::pqLog
