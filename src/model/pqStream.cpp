/*
 * Reads and writes numbers, fonts and text in one growing byte buffer, and hands compression on to
 * the platform's LZHUF and zlib code. Reads advance position_ and writes append at size_, so the
 * two do not disturb each other. Text is stored as GBK, and its lengths count bytes.
 */
#include "model/pqStream.h"

#include <array>

#include "platform/compression/lzhuf.h"
#include "platform/compression/zlib.h"

namespace pq::pqStream {
namespace {

constexpr size_t kFaceNameFieldSize = canvas::kMaxFaceNameSize + 1;
constexpr size_t kBlockTextSize = 255;
constexpr int32_t kRefusedLength = 65535;

}  // namespace

Bytes TpqMemoryStream::Release() {
  // Cuts off the spare zeros behind the content, or they would be handed over with it.
  buffer_.resize(size_);
  size_ = position_ = 0;
  return std::exchange(buffer_, {});
}

// Doubling keeps repeated small writes cheap, and adding the count makes even an empty buffer
// large enough: 0 and 4 give 4, then 4 and 1 give 9.
void TpqMemoryStream::Grow(size_t count) { buffer_.resize(2 * buffer_.size() + count); }

ByteView TpqMemoryStream::Take(size_t count) {
  if (count > Remaining()) hasRunShort_ = true;
  // The view points into buffer_ and holds only until the next write or Release.
  const ByteView taken(buffer_.data() + position_, std::min(count, Remaining()));
  position_ += taken.size();
  return taken;
}

canvas::LogFont TpqMemoryStream::ReadLogFont() {
  const auto readFaceName = [this] {
    const ByteView field = Take(kFaceNameFieldSize);
    return Text::FromGbk(field.substr(0, field.find('\0')));
  };
  // Braces evaluate from left to right, so the order here is the order in the stream.
  return {.height = ReadInteger(),
          .width = ReadInteger(),
          .escapement = ReadInteger(),
          .orientation = ReadInteger(),
          .weight = ReadInteger(),
          .italic = ReadByte(),
          .underline = ReadByte(),
          .strikeOut = ReadByte(),
          .charSet = ReadByte(),
          .outPrecision = ReadByte(),
          .clipPrecision = ReadByte(),
          .quality = ReadByte(),
          .pitchAndFamily = ReadByte(),
          .faceName = readFaceName()};
}

Text TpqMemoryStream::ReadBlock256() {
  const size_t length = ReadByte();
  // All 255 bytes are consumed whatever the length, so the next read starts behind the block.
  return Text::FromGbk(Take(kBlockTextSize).substr(0, length));
}

Text TpqMemoryStream::ReadString() {
  const int32_t length = ReadInteger();
  if (length == kRefusedLength) throw Exception("读出的字符串长度 65535 是异常值"_t);
  return ReadText(length);
}

Text TpqMemoryStream::ReadText(int32_t length) {
  if (length < 1) return {};
  if (static_cast<size_t>(length) > Remaining()) {
    throw EStreamDamaged(Format("读出的字符串长度 %d 超出了数据的末尾"_t, length));
  }
  return Text::FromGbk(Take(length));
}

void TpqMemoryStream::WriteRect(const Rect& rect) {
  WriteIntegers(rect.left, rect.top, rect.right, rect.bottom);
}

void TpqMemoryStream::WriteLogFont(const canvas::LogFont& font) {
  WriteIntegers(font.height, font.width, font.escapement, font.orientation, font.weight);
  Write(std::array{font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                   font.clipPrecision, font.quality, font.pitchAndFamily});
  // Cut to one byte less than the field, so that at least one zero ends the name.
  const Text face = font.faceName.Truncated(canvas::kMaxFaceNameSize);
  face.Gbk().copy(Extend(kFaceNameFieldSize), face.Size());
}

void TpqMemoryStream::WriteString(const Text& text) {
  // Checked before anything is written, so a refused text leaves the stream unchanged.
  if (text.Size() == kRefusedLength || !std::in_range<int32_t>(text.Size())) {
    throw Exception(Format("字符串长度 %d 是异常值，不能保存"_t, text.Size()));
  }
  WriteInteger(static_cast<int32_t>(text.Size()));
  text.Gbk().copy(Extend(text.Size()), text.Size());
}

Bytes LZHCompressStream(ByteView source) { return compression::LzhufCompress(source); }

Bytes LZHDecompressStream(ByteView source) { return compression::LzhufDecompress(source); }

Bytes ZCompressStream(ByteView source) { return compression::ZlibCompress(source); }

Bytes ZDecompressStream(ByteView source) { return compression::ZlibDecompress(source); }

}  // namespace pq::pqStream
