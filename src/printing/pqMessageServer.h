#pragma once

#include <functional>

#include "platform/text/text.h"

namespace pq::pqMessageServer {

// Tells its owner about changed system settings. The host may have no event loop, so nothing
// arrives by itself: the owner calls Poll before it uses a printer.
class TpqMessageServer {
 public:
  void SetActive(bool active) { active_ = active; }
  // When active, and the process's printer list is out of date, reports the section "devices".
  void Poll() const;

  std::function<void(const Text& section)> OnSettingChange;

 private:
  bool active_ = false;
};

}  // namespace pq::pqMessageServer
