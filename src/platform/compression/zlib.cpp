/*
 * Compresses a buffer in one call and inflates one in steps, since a zlib stream does not tell its
 * unpacked size in advance. Failures are thrown as EZlibError.
 */
#include "platform/compression/zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <limits>

#include "platform/core/scope.h"

namespace pq::compression {
namespace {

// zlib counts the bytes of one call in 32 bits.
constexpr size_t kMaxChunk = std::numeric_limits<uInt>::max();

[[noreturn]] void Fail(const Text& reason) { throw EZlibError("解压缩失败："_t + reason); }

}  // namespace

Bytes ZlibCompress(ByteView data) {
  // The worst case, which compress2 replaces with the size it really wrote.
  uLongf size = compressBound(data.size());
  Bytes blob(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(blob.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), data.size(), Z_BEST_SPEED) != Z_OK) {
    throw EZlibError("压缩失败：内存不足"_t);
  }
  blob.resize(size);
  blob.shrink_to_fit();
  return blob;
}

Bytes ZlibDecompress(ByteView blob, size_t maxSize) {
  if (blob.size() > kMaxChunk) Fail("数据过大"_t);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) Fail("内存不足"_t);
  // Frees the state of inflate also when Fail throws below.
  const OnExit end([&] { inflateEnd(&stream); });
  stream.next_in = reinterpret_cast<const Bytef*>(blob.data());
  stream.avail_in = static_cast<uInt>(blob.size());

  Bytes data;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    // One byte beyond the limit tells a stream that is too long from one that just fits.
    const size_t done = stream.total_out;
    // With a limit of 100 the first room is 101 bytes. The subtraction cannot wrap, as a total
    // above the limit has already thrown.
    const size_t room = std::min({done + 16 * 1024, maxSize - done, kMaxChunk - 1}) + 1;
    data.resize(done + room);
    // Set anew in each round because resize may move the buffer.
    stream.next_out = reinterpret_cast<Bytef*>(data.data() + done);
    stream.avail_out = static_cast<uInt>(room);
    status = inflate(&stream, Z_NO_FLUSH);
    // A stream cut short ends here too: without input inflate makes no progress and reports
    // Z_BUF_ERROR.
    if (status != Z_OK && status != Z_STREAM_END) Fail("数据已损坏或不完整"_t);
    if (stream.total_out > maxSize) Fail("数据过大"_t);
  }
  data.resize(stream.total_out);
  return data;
}

}  // namespace pq::compression
