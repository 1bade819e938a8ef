#pragma once

#include "platform/spooler/spooler.h"

namespace pq::fuPrinterProperties {

// Lets the user choose among the options that a printer's queue offers; true after OK.
bool EditOptions(const Text& printer, std::vector<spooler::Option>& options);

}  // namespace pq::fuPrinterProperties
