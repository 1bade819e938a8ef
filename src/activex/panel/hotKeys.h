#pragma once

#include <functional>
#include <memory>

#include "platform/desktop/keyGrab.h"

namespace pq::fuOCXReport {

enum class HotKey { kPrint, kPreview, kDesign, kClose };

// A claim to F7, F8, F9 and Esc in all windows of the process, and in the host's window that holds
// the panel while that window is active. One claim at most holds the keys.
class HotKeys {
 public:
  // A key that `isWanted` declines goes on to the window in which it was pressed, except in a
  // host's window that is watched, where it is lost. Neither function may throw; `handler` may
  // destroy this object.
  HotKeys(std::function<bool(HotKey)> isWanted, std::function<void(HotKey)> handler)
      : isWanted_(std::move(isWanted)), handler_(std::move(handler)) {}
  HotKeys(const HotKeys&) = delete;
  HotKeys& operator=(const HotKeys&) = delete;
  ~HotKeys() { UnregisterHotKeys(); }

  // Takes the keys from whoever holds them. Does nothing without a display; a failure is logged.
  void RegisterHotKeys();
  // Leaves another holder alone.
  void UnregisterHotKeys();

  // The X11 window in which the panel lies, or 0. The keys are taken there too when it belongs to
  // another program, or to a part of this one that is not written with Qt. A failure is logged.
  void WatchHostWindow(uintptr_t window);

 private:
  class Filter;

  void Press(desktop::KeySymbol key);

  std::function<bool(HotKey)> isWanted_;
  std::function<void(HotKey)> handler_;
  std::unique_ptr<desktop::KeyGrab> hostGrab_;
};

}  // namespace pq::fuOCXReport
