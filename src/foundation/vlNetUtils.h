// This machine on the network, and the states of a connection in words.
#pragma once

#include "platform/text/text.h"

namespace pq::vlNetUtils {

// In capitals, at most 15 bytes.
Text GetComputerName();
// "127.0.0.1" when the machine has no other.
Text GetLocalIP();

enum class ConnectionStatus {
  kResolving,
  kConnecting,
  kConnected,
  kDisconnecting,
  kDisconnected,
  kStatusText,
};
Text StatusText(ConnectionStatus status, const Text& statusText, const Text& host);

}  // namespace pq::vlNetUtils
