// An HTTP client that shows its progress and words its failures for the user.
#pragma once

#include <memory>

#include "foundation/vlProgressorIntf.h"
#include "platform/http/http.h"

namespace pq::vlHTTP {

// For one thread. Every failed request throws an Exception that begins with "接收失败，".
class TvlHTTP {
 public:
  http::Response Get(const Text& url) const { return Send({.url = url}); }
  http::Response Post(const Text& url, Bytes body, std::vector<http::Header> headers = {}) const {
    return Send({.url = url, .body = std::move(body), .headers = std::move(headers)});
  }
  http::Response Send(const http::Request& request) const;

  // May be null.
  std::shared_ptr<vlProgressorIntf::IvlDualProgressor> Progressor;
};

}  // namespace pq::vlHTTP
