// A binary data packet.
#include "harness/tableUse.h"

bool pq::fuzz::Run(ByteView input) {
  table::Table data;
  if (!Succeeds([&] { data = table::FromPacket(input); })) return false;
  UseTable(data);
  return true;
}
