// zlib streams: deflate with its header and check value. Safe on any thread.
#pragma once

#include "platform/core/exception.h"

namespace pq::compression {

PQ_EXCEPTION(EZlibError, Exception);

inline constexpr size_t kDefaultInflateLimit = size_t{1} << 30;

// At the fastest level.
Bytes ZlibCompress(ByteView data);

// Throws EZlibError when the stream is damaged, is cut short or holds more than `maxSize` bytes.
Bytes ZlibDecompress(ByteView blob, size_t maxSize = kDefaultInflateLimit);

}  // namespace pq::compression
