#include "platform/remote/channel.h"

namespace pq::remote {
namespace {

// Tells a host that never accepts from a server that accepts and says nothing.
struct ConnectionWatch final : http::Observer {
  void OnState(http::State state, const Text&) override {
    if (state == http::State::kConnected) connected = true;
  }
  void OnWorkBegin(http::Direction, int64_t) override {}
  void OnWork(http::Direction, int64_t) override {}
  void OnWorkEnd(http::Direction) override {}

  bool connected = false;
};

}  // namespace

Reply Channel::Dispatch(Bytes call) const {
  const http::Request request{.url = targetUrl,
                              .body = std::move(call),
                              .headers = {{"Content-Type", "application/octet-stream"}},
                              .limits = limits};
  ConnectionWatch watch;
  try {
    return Reply(http::Send(request, &watch).body);
  } catch (const http::EHttpError& error) {
    if (watch.connected) throw;
    if (error.Kind() == http::Failure::kRefused) throw EConnectionRefused();
    throw EConnectionFailed();
  }
}

}  // namespace pq::remote
