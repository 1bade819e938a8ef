#pragma once

#include "platform/spooler/spooler.h"

namespace pq::pqPrinters {

// What the printer is doing and how many jobs wait for it, in the user's words.
Text StatusText(const spooler::PrinterState& state);

}  // namespace pq::pqPrinters
