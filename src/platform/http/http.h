// An HTTP and HTTPS client. It connects directly, follows redirects, verifies certificates against
// the system's authorities and those in the file that SSL_CERT_FILE names, and uses no signals.
// Safe on any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/exception.h"

namespace pq::http {

struct Header {
  std::string name;
  Bytes value;
};

struct Limits {
  std::chrono::milliseconds connectTime = std::chrono::seconds(20);
  // How long the server may send nothing; it may first have to run a slow query.
  std::chrono::seconds silence{120};
  std::chrono::milliseconds totalTime = std::chrono::minutes(15);
  size_t bodySize = size_t{256} << 20;
};

struct Request {
  // Blanks and Chinese characters are sent as their percent-encoded GBK bytes.
  Text url;
  // With a body the request is a POST, without one a GET.
  std::optional<Bytes> body;
  // "Cookie" and "Authorization" do not follow a redirect to another host, port or scheme.
  std::vector<Header> headers;
  Limits limits;
};

// Who was asked last, redirects followed, and what came before the body of the answer.
struct ResponseHead {
  Text host;
  int port = 0;
  int status = 0;  // 0 when no answer came.
  std::vector<Header> headers;

  // Of the first header so named, in any case; empty when there is none.
  Bytes HeaderValue(std::string_view name) const;
};

struct Response {
  ResponseHead head;
  Bytes body;
};

inline constexpr int kStatusNotFound = 404;

enum class Failure {
  kBadRequest,  // Not an http or https address, or a header that holds a line break.
  kUnknownHost,
  kRefused,
  kUnreachable,  // No connection, for any other reason.
  kTimeout,
  kTls,           // An untrusted certificate, or no common protocol.
  kDisconnected,  // The server hung up before its answer was complete.
  kTooLarge,
  kStatus,  // A complete answer whose status is not 2xx; the message is its status line.
  kOther,
};

class EHttpError : public Exception {
 public:
  EHttpError(Failure kind, Text message, ResponseHead head)
      : Exception(std::move(message)), kind_(kind), head_(std::move(head)) {}

  Failure Kind() const { return kind_; }
  // As much as was known when the request failed.
  const ResponseHead& Head() const { return head_; }
  const char* ClassName() const noexcept override { return "EHttpError"; }

 private:
  Failure kind_;
  ResponseHead head_;
};

enum class State { kResolving, kConnecting, kConnected, kDisconnecting, kDisconnected };
enum class Direction { kSend, kReceive };

// Follows a request, on the thread that sends it. An exception from here ends the request and
// passes to the caller of Send.
class Observer {
 public:
  virtual void OnState(State state, const Text& host) = 0;
  // `total` is the size of the body in bytes, 0 when the server does not announce it.
  virtual void OnWorkBegin(Direction direction, int64_t total) = 0;
  // `done` counts from the beginning of the body.
  virtual void OnWork(Direction direction, int64_t done) = 0;
  virtual void OnWorkEnd(Direction direction) = 0;

 protected:
  ~Observer() = default;
};

// Returns only a complete answer with a 2xx status; throws EHttpError otherwise.
Response Send(const Request& request, Observer* observer = nullptr);

}  // namespace pq::http
