// The XML form of a data packet. Callers use packet.h, which tells the two forms apart.
#pragma once

#include "platform/table/table.h"
#include "platform/xml/xmlReader.h"

namespace pq::table {

Table FromXmlPacket(ByteView document, xml::Encoding encoding);

}  // namespace pq::table
