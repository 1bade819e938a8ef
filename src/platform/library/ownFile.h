#pragma once

#include "platform/files/path.h"

namespace pq::library {

// The absolute name of the library or program that this code is linked into.
Path OwnFile();

}  // namespace pq::library
