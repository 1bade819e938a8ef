#pragma once

#include <initializer_list>

#include "platform/text/text.h"

namespace pq::workbook {

// An OLE compound file with one stream, whose content is `pieces` end to end.
Bytes MakeCompoundFile(const char* streamName, std::initializer_list<ByteView> pieces);

}  // namespace pq::workbook
