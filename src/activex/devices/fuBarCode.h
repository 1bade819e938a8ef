// The barcode control.
#pragma once

#include "platform/variant/interfaces.h"
#include "pq/automation.h"

namespace pq::fuBarCode {

Ref<IDispatch> CreateControl();

}  // namespace pq::fuBarCode
