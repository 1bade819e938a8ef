/*
 * Compresses and restores data of several sizes, fixes the exact bytes for one short input and
 * checks that spoiled or oversized data raises EZlibError.
 */
#include "platform/compression/zlib.h"

#include <gtest/gtest.h>

namespace pq::compression {
namespace {

TEST(Zlib, GivesBackWhatItWasGiven) {
  for (const size_t size : {0, 1, 4096, 16385, 1'000'000}) {
    Bytes data;
    for (size_t i = 0; i < size; ++i) data += static_cast<char>(i * i / 7);
    // The limit equals the size, so data that just fits must pass.
    EXPECT_EQ(ZlibDecompress(ZlibCompress(data), size), data) << size;
  }
}

TEST(Zlib, SpeaksTheStandardFormat) {
  // The length is given because the data contains a zero byte.
  const Bytes abc("\x78\x01\x4B\x4C\x4A\x06\x00\x02\x4D\x01\x27", 11);
  EXPECT_EQ(ZlibCompress("abc"), abc);
  EXPECT_EQ(ZlibDecompress(abc), "abc");
}

TEST(Zlib, RefusesWhatIsCutShortDamagedOrTooLarge) {
  Bytes blob = ZlibCompress(Bytes(100'000, 'x'));
  EXPECT_THROW(ZlibDecompress(blob, 99'999), EZlibError);
  EXPECT_THROW(ZlibDecompress(blob.substr(0, blob.size() - 1)), EZlibError);
  EXPECT_THROW(ZlibDecompress(""), EZlibError);
  // The stream ends with its checksum, so only that is wrong here.
  blob.back() ^= 1;
  EXPECT_THROW(ZlibDecompress(blob), EZlibError);
}

}  // namespace
}  // namespace pq::compression
