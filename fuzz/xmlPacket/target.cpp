// An XML data packet, which a host may pass as bytes or as a text.
#include "harness/tableUse.h"

namespace pq::fuzz {
namespace {

bool Read(const Variant& packet) {
  table::Table data;
  if (!Succeeds([&] { data = table::FromVariant(packet); })) return false;
  UseTable(data);
  return true;
}

}  // namespace

bool Run(ByteView input) {
  Read(InputText(input));
  return Read(Variant::Blob{Bytes(input)});
}

}  // namespace pq::fuzz
