// The data writer control.
#pragma once

#include "platform/variant/interfaces.h"
#include "pq/automation.h"

namespace pq::fuWriteData {

Ref<IDispatch> CreateControl();

}  // namespace pq::fuWriteData
