#include "foundation/vlROClient.h"

#include "foundation/vlUtils.h"

namespace pq::vlROClient {

vlROProxy::TvlROProxy& TvlROClient::GetService(const Text& host, int port) {
  if (!service_) service_ = GetProxyClass()(message_, channel_);
  host_ = host;
  port_ = port;
  channel_.targetUrl = Format("http://%s:%d/bin"_t, host, port);
  return *service_;
}

void TvlROClient::ShowCallError(const std::exception& error) const {
  const Text cause = MessageOf(error);
  const Text text = "服务器方法调用失败：\r"_t + cause;
  if (!SameText(cause, remote::EConnectionFailed::Words())) throw Exception(text);
  vlUtils::ShowErrorAndAbort(
      text +
      Format("\r请检查Vantor中间件服务器是否在 %s 运行，以及端口 %d 是否正确"_t, host_, port_));
}

}  // namespace pq::vlROClient
