// A blob of the style database. The same bytes also serve as data for the encoder.
#include "harness/harness.h"
#include "platform/compression/lzhuf.h"

bool pq::fuzz::Run(ByteView input) {
  using namespace compression;
  Require(LzhufDecompress(LzhufCompress(input)) == input, "a blob gives its data back");
  return Succeeds([&] { LzhufDecompress(input); });
}
