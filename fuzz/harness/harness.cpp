/*
 * Runs one input under a scripted desktop and gives the targets their shared checking, splitting
 * and decoding.
 */
#include "harness/harness.h"

#include <cstdio>
#include <cstdlib>

#include "platform/library/ownFile.h"
#include "platform/text/encodings.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"

// Linked in place of the platform's, so that whatever an input makes us write lands in the sandbox.
pq::Path pq::library::OwnFile() { return test::Installation() / "libpqcore.so"; }

namespace pq::fuzz {

bool RunUnattended(ByteView input) {
  // Stays in place until Run has returned.
  const test::ScriptedDesktop desktop;
  return Run(input);
}

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "Finding: it does not hold that %s\n", what);
  // Not an exception, so no handler in a target can hide the finding.
  std::abort();
}

std::vector<ByteView> Sections(ByteView input, size_t count) {
  constexpr ByteView kSeparator = "\n--\n";
  std::vector<ByteView> sections(count);
  for (ByteView& section : sections) {
    // Without a separator, find gives npos and the section takes all that is left. With `count` 3,
    // "a\n--\nb" gives "a", "b" and "".
    section = input.substr(0, input.find(kSeparator));
    // The last section has no separator behind it, hence the minimum.
    input.remove_prefix(std::min(section.size() + kSeparator.size(), input.size()));
  }
  return sections;
}

Text InputText(ByteView input) {
  return encodings::IsValidUtf8(input) ? Text::FromUtf8(input) : Text::FromGbk(input);
}

}  // namespace pq::fuzz
