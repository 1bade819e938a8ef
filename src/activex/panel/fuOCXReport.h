// The report panel.
#pragma once

#include "platform/variant/interfaces.h"
#include "pq/automation.h"

namespace pq::fuOCXReport {

Ref<IDispatch> CreateControl();

}  // namespace pq::fuOCXReport
