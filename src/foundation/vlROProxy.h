#pragma once

#include "platform/remote/channel.h"

namespace pq::vlROProxy {

// The base of a class that stands for a remote service. Borrows its client's message and channel.
class TvlROProxy {
 public:
  TvlROProxy(remote::Message& message, const remote::Channel& channel)
      : message_(message), channel_(channel) {}
  virtual ~TvlROProxy() = default;

  virtual Text GetInterfaceName() const = 0;
  remote::Message& GetMessage() const { return message_; }
  const remote::Channel& GetTransportChannel() const { return channel_; }

 protected:
  // A call is begun, gets its values written into the message, and is dispatched.
  remote::Message& BeginCall(const Text& method) const {
    message_.BeginCall(GetInterfaceName(), method);
    return message_;
  }
  remote::Reply Dispatch() const { return channel_.Dispatch(message_.EndCall()); }

 private:
  remote::Message& message_;
  const remote::Channel& channel_;
};

}  // namespace pq::vlROProxy
