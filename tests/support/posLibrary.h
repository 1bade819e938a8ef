// A stand-in for the POS library in the test's installation. It prints nothing and records its
// calls.
#pragma once

#include <string>
#include <vector>

#include "platform/text/text.h"

namespace pq::test {

enum class PosLibrary { kComplete, kWithoutOptional, kWithoutRequired };

void InstallPosLibrary(PosLibrary kind = PosLibrary::kComplete);
// Writes Posini.ini.
void TurnPosPrintingOn();
void FailPosStep(int step);

// In UTF-8, as in "SetIsPrintLimit 0", "PosTillo 0 销售单.dat 1 print" (window, layout, step) and
// "PosTilloBs 小票 /data/a.xml 2 design". GetTilloCount is not recorded; it is 1 after a printed
// bill.
std::vector<std::string> PosCalls();
// The packet that PosTillo last got at `step`.
Bytes PosPacket(int step);

}  // namespace pq::test
