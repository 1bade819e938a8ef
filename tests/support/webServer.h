// A real HTTP or HTTPS server on the loopback interface, for as long as the object lives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/text/text.h"

namespace pq::test {

class WebServer {
 public:
  enum class Scheme { kHttp, kHttps };
  using Headers = std::map<std::string, Bytes>;

  struct Request {
    std::string method;
    std::string target;  // The path and the query, as sent.
    Headers headers;
    Bytes body;
  };

  enum class Delivery {
    kWhole,
    kChunked,   // Without announcing the size.
    kCutShort,  // Announces more than the body, and hangs up.
    kNever,     // Stays silent until the server is destroyed.
  };

  struct Reply {
    Bytes body;
    int status = 200;
    Headers headers;
    Delivery delivery = Delivery::kWhole;
  };

  // HTTPS uses a new self-signed certificate for 127.0.0.1.
  explicit WebServer(Scheme scheme = Scheme::kHttp) : WebServer(scheme, "127.0.0.1", 0) {}
  // For a client that insists on a port; 0 is any free one. `host` is a loopback address.
  WebServer(Scheme scheme, const std::string& host, int port);
  ~WebServer();

  // What GET and POST of `path` get from now on; any other path gets 404. A handler runs on a
  // thread of the server.
  void On(const std::string& path, Reply reply);
  void On(const std::string& path, std::function<Reply(const Request&)> handler);

  int Port() const;
  Text Url(const std::string& path) const;
  // All that came so far, in order.
  std::vector<Request> Requests() const;

  // Names the certificate in SSL_CERT_FILE.
  void Trust() const;

  // A port of 127.0.0.1 that refuses connections for the rest of the process.
  static int RefusingPort();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace pq::test
