/*
 * Asks the kernel afresh on each call, through uname for the name and getifaddrs for the address,
 * and keeps nothing between calls.
 */
#include "platform/net/localHost.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include "platform/core/scope.h"

namespace pq::net {

Text HostName() {
  utsname system{};
  uname(&system);
  return Text::FromUtf8(system.nodename).Before('.');
}

std::optional<Text> LocalAddress() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return std::nullopt;
  const OnExit release([&] { freeifaddrs(interfaces); });
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
    // Equal only when the up bit is set and the loopback bit clear.
    const bool leadsOutside = (entry->ifa_flags & (IFF_UP | IFF_LOOPBACK)) == IFF_UP;
    // An interface may have no address at all, so the null test precedes the family.
    if (!leadsOutside || !entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text,
              sizeof text);
    return Text::FromGbk(text);
  }
  return std::nullopt;
}

}  // namespace pq::net
