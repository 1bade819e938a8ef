// This machine's name and address. Neither asks a name server.
#pragma once

#include <optional>

#include "platform/text/text.h"

namespace pq::net {

// Without its domain.
Text HostName();
// The IPv4 address of the first interface that is up and leads outside.
std::optional<Text> LocalAddress();

}  // namespace pq::net
