#pragma once

#include <string>

namespace pq::test {

// The UTF-8 message with which `action` fails, or "(no failure)".
std::string FailureOf(auto&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(no failure)";
}

}  // namespace pq::test
