// Margins against the paper: against its size, and against the strips along its edges that a
// printer cannot reach.
#pragma once

#include "printing/pqPrinters.h"

namespace pq::pqPrinters {

// Throws, with a message that names the paper's size and the margins, when the margins of
// `setting`, rounded to whole millimetres, meet or cross each other on its paper, which leaves
// nothing to print on.
void RequireRoomInsideMargins(const TpqPageSetting& setting);

// `setting` with each margin that reaches into such a strip of the printer's current paper moved
// half a millimetre clear of it; nothing when none does. Throws for a paper without a size.
std::optional<TpqPageSetting> WithPrintableMargins(TpqPageSetting setting,
                                                   const TpqPrinter& printer);

}  // namespace pq::pqPrinters
