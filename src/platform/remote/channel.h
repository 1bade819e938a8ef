// Carries remote calls over HTTP.
#pragma once

#include "platform/http/http.h"
#include "platform/remote/message.h"

namespace pq::remote {

// No connection came about, so the server has seen nothing of the call.
class EConnectionFailed : public Exception {
 public:
  EConnectionFailed() : Exception(Words()) {}

  static const Text& Words() { return "无法与服务器建立连接"_t; }
  const char* ClassName() const noexcept override { return "EConnectionFailed"; }
};

// The host is there, but nothing listens on the port.
PQ_EXCEPTION(EConnectionRefused, EConnectionFailed);

struct Channel {
  // Waits for the reply. Besides the failures above and those of Reply, throws http::EHttpError.
  Reply Dispatch(Bytes call) const;

  Text targetUrl;
  // Short, because the user's window stands still meanwhile.
  http::Limits limits{.connectTime = std::chrono::seconds(10),
                      .silence = std::chrono::seconds(30),
                      .totalTime = std::chrono::minutes(2),
                      .bodySize = kMaxReplySize};
};

}  // namespace pq::remote
