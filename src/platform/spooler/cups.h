// The operations of Spooler on the queues of CUPS.
#pragma once

#include "platform/spooler/spooler.h"

namespace pq::spooler::cups {

Printers List();
Capabilities CapabilitiesOf(const std::string& queue);
PrinterState StateOf(const std::string& queue);
void Submit(const std::string& queue, const Ticket& ticket, const Path& pdf);

}  // namespace pq::spooler::cups
