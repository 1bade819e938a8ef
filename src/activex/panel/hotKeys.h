#pragma once

#include <functional>

namespace pq::fuOCXReport {

enum class HotKey { kPrint, kPreview, kDesign, kClose };

// A claim to F7, F8, F9 and Esc in all windows of the process. One claim at most holds the keys.
class HotKeys {
 public:
  // `handler` must not throw, and may destroy this object. A key for which it returns false goes on
  // to the window in which it was pressed.
  explicit HotKeys(std::function<bool(HotKey)> handler) : handler_(std::move(handler)) {}
  HotKeys(const HotKeys&) = delete;
  HotKeys& operator=(const HotKeys&) = delete;
  ~HotKeys() { Unregister(); }

  // Takes the keys from whoever holds them. Does nothing without a display; a failure is logged.
  void Register();
  // Leaves another holder alone.
  void Unregister();

 private:
  class Filter;

  std::function<bool(HotKey)> handler_;
};

}  // namespace pq::fuOCXReport
