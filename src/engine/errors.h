#pragma once

#include "platform/core/exception.h"

namespace pq::pqEngine {

PQ_EXCEPTION(ETemplateNameError, Exception);
// The data cannot be laid out with this style.
PQ_EXCEPTION(EPrepareError, Exception);

}  // namespace pq::pqEngine
