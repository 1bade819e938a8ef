#pragma once

#include <memory>

#include "foundation/vlROProxy.h"

namespace pq::vlROClient {

// The connection to one remote service, for one thread. Only a call contacts the server.
class TvlROClient {
 public:
  TvlROClient() { message_.UseCompression = true; }
  TvlROClient(const TvlROClient&) = delete;
  TvlROClient& operator=(const TvlROClient&) = delete;
  virtual ~TvlROClient() = default;

  // Always the same proxy, which lives as long as the client and from now on calls this server.
  vlROProxy::TvlROProxy& GetService(const Text& host, int port);

  // For the failure of a call. A failed connection is shown, with advice, and becomes EAbort; any
  // other is thrown again under a heading.
  [[noreturn]] void ShowCallError(const std::exception& error) const;

 protected:
  using ProxyClass = std::unique_ptr<vlROProxy::TvlROProxy> (*)(remote::Message&,
                                                                const remote::Channel&);
  virtual ProxyClass GetProxyClass() const = 0;

 private:
  remote::Message message_;
  remote::Channel channel_;
  std::unique_ptr<vlROProxy::TvlROProxy> service_;
  Text host_;
  int port_ = 0;
};

}  // namespace pq::vlROClient
