#pragma once

#include "platform/core/exception.h"

namespace pq::pqStore {

PQ_EXCEPTION(ETemplateNameError, Exception);

// A name from outside, trimmed and with ".QVK" when it has no extension. Throws for one that cannot
// serve as a template's key and as a file name.
Text NormalTemplateName(const Text& name);

}  // namespace pq::pqStore
