// A JSON document, read by our own reader and by nlohmann's parser alone: both must take it or
// refuse it alike, with the same value or the same words, in UTF-8, in GBK and in UTF-16.
#include <cstring>

#include "harness/harness.h"
#include "support/jsonOutcome.h"
#include "support/shortcuts.h"

namespace pq::fuzz {

bool Run(ByteView input) {
  const auto [quick, general] = test::RunBothWays([&] { return test::JsonOutcome(input); });
  Require(quick == general, "our reader reads as nlohmann's parser does");
  // The same bytes as a text in GBK, which our reader reads without its UTF-8 form.
  const auto [quickGbk, generalGbk] =
      test::RunBothWays([&] { return test::GbkJsonOutcome(input); });
  Require(quickGbk == generalGbk, "our reader reads GBK as through its UTF-8 form");
  // The same bytes as a host's UTF-16, any unit at all, which our reader reads without its GBK
  // form.
  std::u16string utf16(input.size() / 2, u'\0');
  std::memcpy(utf16.data(), input.data(), utf16.size() * 2);
  const auto [quickUtf16, generalUtf16] =
      test::RunBothWays([&] { return test::Utf16JsonOutcome(utf16); });
  Require(quickUtf16 == generalUtf16, "our reader reads UTF-16 as through its GBK form");
  return quick.starts_with("value ");
}

}  // namespace pq::fuzz
