// The ways in which the system changes what is stored.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pq::test {

// An entry for each thing that must change as a whole, in the order in which they change.
using Stored = std::vector<std::string>;

// Made on a sound disk, with the former state in place. The functions own what they work on.
struct Change {
  std::function<void()> make;  // Throws what its caller would be told.
  std::function<Stored()> look;
};

struct NamedChange {
  const char* name;
  Change (*arrange)();
};

std::vector<NamedChange> AllChanges();

Change SaveDataFiles();

}  // namespace pq::test
