// Data packets: a table as bytes. docs/data-packets.md describes the binary and the XML form.
//
// The readers take either form, from anyone: what is no whole and sound packet throws a
// pq::Exception, in time and memory proportional to its size.
#pragma once

#include "platform/files/path.h"
#include "platform/table/table.h"
#include "platform/variant/variant.h"

namespace pq::table {

// The binary form.
Bytes ToPacket(const Table& table);
Table FromPacket(ByteView packet);
// For a packet that ToPacket made in this process, whose values need no checking: quicker.
Table FromOwnPacket(ByteView packet);
// A packet as a host passes it: its bytes, or the XML form as a text.
Table FromVariant(const Variant& packet);

// Replaces the file atomically with the binary form.
void SaveToFile(const Table& table, const Path& file);
Table LoadFromFile(const Path& file);

}  // namespace pq::table
