#pragma once

#include <optional>

#include "output/printOptions.h"

namespace pq::fuPrintDialog {

// Asks for the printer and the options of one print. On OK `printer` stands on the chosen printer;
// after a cancel, which gives nothing, on the one that it had.
std::optional<pqOutput::JobOptions> AskPrintOptions(pqPrinters::TpqPrinter& printer,
                                                    const pqOutput::PrintRequest& request);

}  // namespace pq::fuPrintDialog
