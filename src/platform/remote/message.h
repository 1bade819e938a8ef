// The messages of a remote call, as docs/template-server.md describes them. Values carry neither
// name nor type, so both sides must know their order.
#pragma once

#include <cstdint>

#include "platform/core/exception.h"

namespace pq::remote {

// Of a reply, as it arrives and once inflated.
inline constexpr size_t kMaxReplySize = size_t{64} << 20;

// The bytes are no reply, or not the one that was expected.
PQ_EXCEPTION(EBadReply, Exception);
// The server answered with an exception; the message is its own.
PQ_EXCEPTION(EServerException, Exception);

// Writes the calls of one client, one after the other.
class Message {
 public:
  // Chooses a random client id.
  Message();

  void BeginCall(const Text& interfaceName, const Text& method);
  void WriteInteger(int32_t value);
  void WriteText(const Text& text);
  void WriteBlock(ByteView block);
  // The whole call, of which the message keeps nothing.
  Bytes EndCall();

  bool UseCompression = false;

 private:
  void WriteCounted(ByteView bytes);

  Bytes clientId_;
  Bytes body_;
};

// Reads the result of a call, then its out values. Whatever is wrong throws EBadReply.
class Reply {
 public:
  // Throws EServerException when the message holds one.
  explicit Reply(ByteView message);

  int32_t ReadInteger();
  Text ReadText();
  // Empty when the block is absent.
  Bytes ReadBlock();
  // Bytes left over are the only sign that the values were of other types.
  void ExpectEnd() const;

 private:
  ByteView Take(size_t count);
  ByteView TakeCounted();

  Bytes body_;
  size_t position_ = 0;
};

}  // namespace pq::remote
