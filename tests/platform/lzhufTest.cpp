/*
 * Checks the LZHUF encoder and decoder against each other, against stored samples and against the
 * lhasa library, so that an error shared by both sides does not pass unseen. It also checks that
 * damaged sizes are refused.
 */
#include "platform/compression/lzhuf.h"

#include <gtest/gtest.h>
#include <lhasa.h>

#include <random>

#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::compression {
namespace {

Bytes DecodeWithLhasa(ByteView code, size_t size) {
  // The lambda captures nothing, so that it converts to the C callback. It eats the view from the
  // front, and at the end it returns 0. The result is cut to what the decoder really gave.
  const auto read = [](void* buffer, size_t wanted, void* source) {
    auto& rest = *static_cast<ByteView*>(source);
    const size_t count = rest.copy(static_cast<char*>(buffer), wanted);
    rest.remove_prefix(count);
    return count;
  };
  char method[] = "-lh1-";
  LHADecoder* const decoder = lha_decoder_new(lha_decoder_for_name(method), read, &code, size);
  Bytes data(size, '\0');
  data.resize(lha_decoder_read(decoder, reinterpret_cast<uint8_t*>(data.data()), size));
  lha_decoder_free(decoder);
  return data;
}

Bytes Noise(size_t size, unsigned alphabet) {
  // The size is the seed, so equal arguments give equal bytes in each run.
  std::mt19937 random(size);
  Bytes noise(size, '\0');
  for (char& byte : noise) byte = static_cast<char>(random() % alphabet);
  return noise;
}

TEST(Lzhuf, DecodesTheBlobsOfAnotherEncoder) {
  const Path folder = test::SamplesFolder() / "lzhuf";
  if (!files::IsFolder(folder)) GTEST_SKIP() << "needs the samples in " << folder;
  for (const std::string name : {"blanks", "text", "long"}) {
    EXPECT_TRUE(LzhufDecompress(files::Read(folder / (name + ".lzh"))) ==
                files::Read(folder / (name + ".bin")))
        << name;
  }
}

TEST(Lzhuf, WhatWeEncodeIsReadByUsAndByAnotherDecoder) {
  const Bytes window = Noise(4036, 256);
  for (const Bytes& data : {Bytes("a"), Bytes("abcabc"), Bytes(1'000'000, '\0'), window + window,
                            window + "x" + window, Noise(200'000, 256), Noise(300'000, 5)}) {
    const Bytes blob = LzhufCompress(data);
    EXPECT_TRUE(LzhufDecompress(blob) == data) << data.size();
    // The first four bytes hold the size, which lhasa takes as an argument instead.
    EXPECT_TRUE(DecodeWithLhasa(ByteView(blob).substr(4), data.size()) == data) << data.size();
  }
  // The input is 8072 bytes of which the second half repeats the first, and the limit is 4439, so
  // the repeat at a distance of 4036 must be found.
  EXPECT_LT(LzhufCompress(window + window).size(), window.size() * 11 / 10);
  EXPECT_EQ(LzhufCompress(""), Bytes(4, '\0'));
  EXPECT_EQ(LzhufDecompress(Bytes(4, '\0')), "");
}

TEST(Lzhuf, RefusesASizeThatTheCodeCannotFill) {
  const Bytes blob = LzhufCompress(Noise(300, 7));
  for (size_t size = 0; size < blob.size(); ++size) {
    EXPECT_THROW(LzhufDecompress(blob.substr(0, size)), Exception) << size;
  }
  EXPECT_THROW(LzhufDecompress("\xFF\xFF\xFF\xFF" + blob.substr(4)), Exception);
}

}  // namespace
}  // namespace pq::compression
