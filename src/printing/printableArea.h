// Margins against the strips along the paper's edges that a printer cannot reach.
#pragma once

#include "printing/pqPrinters.h"

namespace pq::pqPrinters {

// `setting` with each margin that reaches into such a strip of the printer's current paper moved
// half a millimetre clear of it; nothing when none does. Throws for a paper without a size.
std::optional<TpqPageSetting> WithPrintableMargins(TpqPageSetting setting,
                                                   const TpqPrinter& printer);

}  // namespace pq::pqPrinters
