#pragma once

#include <functional>

namespace pq::fuOCXReport {

enum class HotKey { kPrint, kPreview, kDesign, kClose };

// A claim to F7, F8, F9 and Esc in all windows of the process. One claim at most holds the keys.
class HotKeys {
 public:
  // A key that `isWanted` declines goes on to the window in which it was pressed. Neither function
  // may throw; `handler` may destroy this object.
  HotKeys(std::function<bool(HotKey)> isWanted, std::function<void(HotKey)> handler)
      : isWanted_(std::move(isWanted)), handler_(std::move(handler)) {}
  HotKeys(const HotKeys&) = delete;
  HotKeys& operator=(const HotKeys&) = delete;
  ~HotKeys() { UnregisterHotKeys(); }

  // Takes the keys from whoever holds them. Does nothing without a display; a failure is logged.
  void RegisterHotKeys();
  // Leaves another holder alone.
  void UnregisterHotKeys();

 private:
  class Filter;

  std::function<bool(HotKey)> isWanted_;
  std::function<void(HotKey)> handler_;
};

}  // namespace pq::fuOCXReport
