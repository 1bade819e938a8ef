// Picture files made for a test.
#pragma once

#include "platform/core/geometry.h"
#include "platform/files/path.h"

namespace pq::test {

// A red picture of that many pixels, in the format that the file's extension names. A bitmap has
// 32 bits a pixel, which makes the largest files.
void SavePicture(const Path& file, Size pixels);

}  // namespace pq::test
