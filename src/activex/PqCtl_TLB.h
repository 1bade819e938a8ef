// The type library. Pages rely on every identifier, number and name in it: none may change.
#pragma once

#include "pq/controls.h"

namespace pq::PqCtl_TLB {

extern const TypeLibrary kLibrary;

extern const TypeInfo kOCXReportClass;
extern const TypeInfo kWriteDataClass;
extern const TypeInfo kPOSPrintClass;
extern const TypeInfo kBarCodeClass;

}  // namespace pq::PqCtl_TLB
