// A JSON document, read by our own reader and by nlohmann's parser alone: both must take it or
// refuse it alike, with the same value or the same words.
#include "harness/harness.h"
#include "support/jsonOutcome.h"
#include "support/shortcuts.h"

namespace pq::fuzz {

bool Run(ByteView input) {
  const auto [quick, general] = test::RunBothWays([&] { return test::JsonOutcome(input); });
  Require(quick == general, "our reader reads as nlohmann's parser does");
  return quick.starts_with("value ");
}

}  // namespace pq::fuzz
