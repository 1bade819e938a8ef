// What a fuzz target is, and what helps to write one.
#pragma once

#include <vector>

#include "platform/core/exception.h"

namespace pq::fuzz {

// Each target.cpp defines this. It hands `input` to a reader and uses what comes of it. Returns
// whether the reader took the input. An exception that leaves it is a finding.
bool Run(ByteView input);

// Run, on a desktop that shows nothing. Needs the tests' sandbox.
bool RunUnattended(ByteView input);

// Ends the process with a finding unless `holds`.
void Require(bool holds, const char* what);

// False when `action` refuses with a message for the user. A broken contract and the exceptions of
// the standard library are no refusals, and pass through.
bool Succeeds(const auto& action) {
  try {
    action();
    return true;
  } catch (const EAssertionFailed&) {
    throw;
  } catch (const Exception&) {
    return false;
  }
}

// Exactly `count` sections, for an input that holds several documents with lines "--" between them.
// Those that it lacks are empty.
std::vector<ByteView> Sections(ByteView input, size_t count);

// UTF-8 is converted, so that seeds can be read and edited; anything else counts as GBK already.
Text InputText(ByteView input);

}  // namespace pq::fuzz
