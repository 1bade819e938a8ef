#pragma once

#include "platform/text/text.h"

namespace pq::digest {

// As 32 lower-case hexadecimal digits. It tells contents apart, and is no defence against forgery.
Text Md5(ByteView data);

}  // namespace pq::digest
