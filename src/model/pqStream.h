// The primitives of the style format, all little-endian, and the two compressions around it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/canvas/font.h"
#include "platform/core/exception.h"
#include "platform/core/geometry.h"

namespace pq::pqStream {

// A count, a length or a reference in a stream cannot be right.
PQ_EXCEPTION(EStreamDamaged, Exception);

// Reads at its position and writes at its end. A number or record that the stream ends in reads as
// if zeros followed, and the stream remembers that it ran short.
class TpqMemoryStream {
 public:
  TpqMemoryStream() = default;
  explicit TpqMemoryStream(ByteView content) : buffer_(content), size_(content.size()) {}

  size_t Size() const { return size_; }
  size_t Remaining() const { return size_ - position_; }
  size_t Position() const { return position_; }
  // Whether a read or a skip has wanted more than remained.
  bool HasRunShort() const { return hasRunShort_; }
  // Both stop at the end.
  void Seek(size_t position) { position_ = std::min(position, size_); }
  void Skip(size_t count) { Take(count); }
  void Reserve(size_t size) { buffer_.resize(std::max(size, buffer_.size())); }
  // Hands the content over and leaves the stream empty.
  Bytes Release();

  uint8_t ReadByte() { return Read<uint8_t>(); }
  bool ReadBoolean() { return ReadByte() != 0; }
  uint16_t ReadWord() { return Read<uint16_t>(); }
  int32_t ReadInteger() { return Read<int32_t>(); }
  uint32_t ReadLongWord() { return Read<uint32_t>(); }
  Rect ReadRect() { return {ReadInteger(), ReadInteger(), ReadInteger(), ReadInteger()}; }
  canvas::LogFont ReadLogFont();
  // A length byte and 255 bytes that begin with the text.
  Text ReadBlock256();
  // A length and the bytes. Throws for the length 65535, which marks a misread stream.
  Text ReadString();
  // Empty for a length below 1. Throws EStreamDamaged when fewer bytes remain.
  Text ReadText(int32_t length);

  void WriteByte(uint8_t value) { Write(value); }
  void WriteInteger(int32_t value) { Write(value); }
  void WriteIntegers(auto... values) { Write(std::array{static_cast<int32_t>(values)...}); }
  void WriteLongWord(uint32_t value) { Write(value); }
  void WriteDouble(double value) { Write(value); }
  void WriteRect(const Rect& rect);
  void WriteLogFont(const canvas::LogFont& font);
  // Refuses a text that ReadString would refuse.
  void WriteString(const Text& text);

 private:
  static_assert(std::endian::native == std::endian::little);

  template <class T>
  T Read() {
    T value{};
    if (Remaining() >= sizeof value) [[likely]] {
      std::memcpy(&value, buffer_.data() + position_, sizeof value);
      position_ += sizeof value;
    } else {
      const ByteView rest = Take(sizeof value);
      std::memcpy(&value, rest.data(), std::min(rest.size(), sizeof value));
    }
    return value;
  }

  template <class T>
  void Write(T value) {
    std::memcpy(Extend(sizeof value), &value, sizeof value);
  }

  // The next `count` bytes, or all that remain.
  ByteView Take(size_t count);

  // Adds `count` zero bytes to the content and returns the first.
  char* Extend(size_t count) {
    if (buffer_.size() - size_ < count) [[unlikely]]
      Grow(count);
    return buffer_.data() + std::exchange(size_, size_ + count);
  }
  void Grow(size_t count);

  Bytes buffer_;  // The content, then zeros to grow into.
  size_t size_ = 0;
  size_t position_ = 0;
  bool hasRunShort_ = false;
};

// The form in which the database holds a style: its size, then its LZHUF code.
Bytes LZHCompressStream(ByteView source);
Bytes LZHDecompressStream(ByteView source);

// The form in which a page is kept in memory.
Bytes ZCompressStream(ByteView source);
Bytes ZDecompressStream(ByteView source);

}  // namespace pq::pqStream
