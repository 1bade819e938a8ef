#include "printing/pqMessageServer.h"

#include "printing/pqPrinters.h"

namespace pq::pqMessageServer {

void TpqMessageServer::Poll() const {
  if (active_ && OnSettingChange && pqPrinters::PrintersChanged()) OnSettingChange("devices"_t);
}

}  // namespace pq::pqMessageServer
