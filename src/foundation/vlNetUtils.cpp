#include "foundation/vlNetUtils.h"

#include "platform/net/localHost.h"

namespace pq::vlNetUtils {

Text GetComputerName() { return net::HostName().Truncated(15).Upper(); }

Text GetLocalIP() { return net::LocalAddress().value_or("127.0.0.1"_t); }

Text StatusText(ConnectionStatus status, const Text& statusText, const Text& host) {
  switch (status) {
    case ConnectionStatus::kResolving:
      return "正在查找主机 "_t + host;
    case ConnectionStatus::kConnecting:
      return "正在连接到 "_t + host;
    case ConnectionStatus::kConnected:
      return "已经连接到 "_t + host;
    case ConnectionStatus::kDisconnecting:
      return "正在断开连接"_t;
    case ConnectionStatus::kDisconnected:
      return "已经断开连接"_t;
    default:
      return SameText(statusText, "Encoding attachment"_t) ? "开始发送"_t : statusText;
  }
}

}  // namespace pq::vlNetUtils
