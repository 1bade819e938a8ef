// The bridge to the outside library that prints receipts; pq/posLibrary.h is its side of the deal.
// The first call that needs the library loads it for good, and throws when it cannot.
#pragma once

#include "platform/variant/variant.h"

namespace pq::pqPOSPrint {

// Whether the library's file is there.
bool PosPrintAvailable();

enum class MustExist { kNo, kYes };
// Null for a missing entry point that need not exist.
void* GetPosProc(const char* name, MustExist mustExist);

// From Posini.ini; 0 means that POS printing is off.
int ReadPosType();

enum class PosAction { kPrint, kDesign };
// Hands the master and detail packets to the library, for the layout file of the bare name `name`.
// False when the library fails, and for kPrint when POS printing is off.
bool PosPrint(const Text& name, const Variant& master, const Variant& detail, PosAction action);

// Without the library's entry point for it, each does nothing and the count is 0.
int GetPosPrintCount();
void SetPosPrintLimit(int value);
void SetPosPrintLimitTimes(int value);
void SetPosDesignTableCount(int value);

}  // namespace pq::pqPOSPrint
