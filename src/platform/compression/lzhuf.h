// LZHUF, the compression of the styles in the style database: LZSS over a 4096-byte window, with
// adaptive Huffman codes. A blob is the size of the data in four bytes, lowest first, and then the
// code. Safe on any thread.
#pragma once

#include "platform/text/text.h"

namespace pq::compression {

Bytes LzhufCompress(ByteView data);

// Throws an Exception when the code ends before the promised size is reached. Memory is taken only
// for a size that a code of this length could fill.
Bytes LzhufDecompress(ByteView blob);

}  // namespace pq::compression
