#pragma once

#include "platform/core/exception.h"
#include "store/templateName.h"

namespace pq::pqEngine {

using pqStore::ETemplateNameError;
// The data cannot be laid out with this style.
PQ_EXCEPTION(EPrepareError, Exception);

}  // namespace pq::pqEngine
