// The POS control: receipts, cash drawer and customer display.
#pragma once

#include "platform/variant/interfaces.h"
#include "pq/automation.h"

namespace pq::fuPOSPrint {

Ref<IDispatch> CreateControl();

}  // namespace pq::fuPOSPrint
