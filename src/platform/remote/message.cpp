#include "platform/remote/message.h"

#include <limits>
#include <random>

#include "platform/compression/zlib.h"

namespace pq::remote {
namespace {

constexpr ByteView kSignature = "RO107";
constexpr size_t kFlagsAt = 5;
constexpr size_t kTypeAt = 6;
constexpr size_t kClientIdAt = 12;
constexpr size_t kHeaderSize = 28;

constexpr char kCompressedFlag = 1;
constexpr char kOrdinaryType = 0;
constexpr char kExceptionType = 1;
constexpr char kAbsent = 0;
constexpr char kPresent = 1;

const Text& BadReplyPrefix() { return "服务器的回答无效："_t; }

[[noreturn]] void FailReply(const Text& reason) { throw EBadReply(BadReplyPrefix() + reason); }

Bytes BodyOf(ByteView message) {
  if (message.size() < kHeaderSize || !message.starts_with(kSignature)) {
    FailReply("不是远程调用消息"_t);
  }
  const ByteView rest = message.substr(kHeaderSize);
  if ((message[kFlagsAt] & kCompressedFlag) == 0) return Bytes(rest);
  return WithErrorPrefix<EBadReply>(
      BadReplyPrefix(), [&] { return compression::ZlibDecompress(rest, kMaxReplySize); });
}

}  // namespace

Message::Message() : clientId_(kHeaderSize - kClientIdAt, '\0') {
  std::random_device random;
  for (char& byte : clientId_) byte = static_cast<char>(random());
}

void Message::BeginCall(const Text& interfaceName, const Text& method) {
  body_.clear();
  WriteText(interfaceName);
  WriteText(method);
}

void Message::WriteInteger(int32_t value) {
  for (int shift = 0; shift < 32; shift += 8) body_ += static_cast<char>(value >> shift);
}

void Message::WriteText(const Text& text) { WriteCounted(text.Gbk()); }

void Message::WriteBlock(ByteView block) {
  body_ += kPresent;
  WriteCounted(block);
}

void Message::WriteCounted(ByteView bytes) {
  Assert(bytes.size() <= std::numeric_limits<int32_t>::max());
  WriteInteger(static_cast<int32_t>(bytes.size()));
  body_ += bytes;
}

Bytes Message::EndCall() {
  const Bytes body = std::exchange(body_, {});
  Bytes header(kSignature);
  header.resize(kClientIdAt);
  if (UseCompression) header[kFlagsAt] = kCompressedFlag;
  return header + clientId_ + (UseCompression ? compression::ZlibCompress(body) : body);
}

Reply::Reply(ByteView message) : body_(BodyOf(message)) {
  const char type = message[kTypeAt];
  if (type != kOrdinaryType && type != kExceptionType) FailReply("未知的消息类型"_t);
  // An interface and a method, or an exception's class and its message.
  const Text first = ReadText();
  const Text second = ReadText();
  if (type == kExceptionType) throw EServerException(second.IsEmpty() ? first : second);
}

int32_t Reply::ReadInteger() {
  uint32_t value = 0;
  const ByteView bytes = Take(sizeof value);
  for (size_t i = 0; i < bytes.size(); ++i) {
    value |= uint32_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
  }
  return static_cast<int32_t>(value);
}

Text Reply::ReadText() { return Text::FromGbk(TakeCounted()); }

Bytes Reply::ReadBlock() {
  const char presence = Take(1)[0];
  if (presence == kAbsent) return {};
  if (presence != kPresent) FailReply("数据类型不符"_t);
  return Bytes(TakeCounted());
}

void Reply::ExpectEnd() const {
  if (position_ != body_.size()) FailReply("数据类型不符"_t);
}

ByteView Reply::Take(size_t count) {
  if (count > body_.size() - position_) FailReply("数据不完整"_t);
  return ByteView(body_).substr(std::exchange(position_, position_ + count), count);
}

ByteView Reply::TakeCounted() { return Take(static_cast<uint32_t>(ReadInteger())); }

}  // namespace pq::remote
