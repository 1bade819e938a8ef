#include "foundation/vlHTTP.h"

#include <limits>

#include "foundation/vlHTTPUtils.h"
#include "foundation/vlNetUtils.h"
#include "platform/text/encodings.h"

namespace pq::vlHTTP {
namespace {

using http::Direction;

const Text& ActionCaption(Direction direction) {
  return direction == Direction::kSend ? "发送请求"_t : "接收"_t;
}

vlNetUtils::ConnectionStatus StatusOf(http::State state) {
  using Status = vlNetUtils::ConnectionStatus;
  switch (state) {
    case http::State::kResolving:
      return Status::kResolving;
    case http::State::kConnecting:
      return Status::kConnecting;
    case http::State::kConnected:
      return Status::kConnected;
    case http::State::kDisconnecting:
      return Status::kDisconnecting;
    case http::State::kDisconnected:
      break;
  }
  return Status::kDisconnected;
}

int BarValue(int64_t bytes) {
  return static_cast<int>(std::min<int64_t>(bytes, std::numeric_limits<int>::max()));
}

// An answer of known size fills the sub bar; everything else is told in the caption.
class ProgressReporter final : public http::Observer {
 public:
  explicit ProgressReporter(vlProgressorIntf::IvlDualProgressor& progressor)
      : progressor_(progressor) {}

  void OnState(http::State state, const Text& host) override {
    progressor_.ShowText(vlNetUtils::StatusText(StatusOf(state), {}, host));
  }

  void OnWorkBegin(Direction direction, int64_t total) override {
    progressor_.ShowText("正在"_t + ActionCaption(direction));
    if (direction == Direction::kSend) {
      requestSize_ = total;
    } else {
      progressor_.SetSubMax(BarValue(total));
      progressor_.ResetSubPosition();
    }
  }

  void OnWork(Direction direction, int64_t done) override {
    if (direction == Direction::kSend) {
      progressor_.ShowText(Format("正在发送请求 (%d/%d)"_t, done, requestSize_));
    } else if (progressor_.GetSubPosition() <= progressor_.GetSubMax()) {
      progressor_.SetSubPosition(BarValue(done));
    } else {
      progressor_.ShowText(Format("正在接收响应 (%d)"_t, done));
    }
  }

  void OnWorkEnd(Direction direction) override {
    progressor_.ShowText("完成"_t + ActionCaption(direction));
    if (direction == Direction::kReceive) progressor_.CompleteSub();
  }

 private:
  vlProgressorIntf::IvlDualProgressor& progressor_;
  int64_t requestSize_ = 0;
};

Text ReasonFor(const http::EHttpError& error) {
  const Bytes message = error.Head().HeaderValue("jsonmessage");
  if (message.empty()) return vlHTTPUtils::TranslateNetError(error);
  return "服务器返回错误："_t +
         (encodings::IsValidUtf8(message) ? Text::FromUtf8(message) : Text::FromGbk(message));
}

[[noreturn]] void RaiseRequestError(const http::EHttpError& error) {
  throw Exception(Format("%s失败，%s"_t, ActionCaption(Direction::kReceive), ReasonFor(error)));
}

}  // namespace

http::Response TvlHTTP::Send(const http::Request& request) const {
  try {
    if (!Progressor) return http::Send(request);
    ProgressReporter reporter(*Progressor);
    return http::Send(request, &reporter);
  } catch (const http::EHttpError& error) {
    RaiseRequestError(error);
  }
}

}  // namespace pq::vlHTTP
