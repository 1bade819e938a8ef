// The ways in which the system changes what is stored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/files/path.h"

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

// Where TMPDIR points in these tests.
Path TemporaryFolder();
// The installation, the user's settings and the temporary and print folders as they were at first.
void StartAfresh();

Change SaveDataFiles();

}  // namespace pq::test
