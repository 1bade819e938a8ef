// Keys taken on the window of another program, such as a host that embeds one of our windows and
// is not written with Qt, so that its keyboard never reaches Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/desktop/desktop.h"

namespace pq::desktop {

// An X11 key symbol, as in 0xffc4 for F7.
using KeySymbol = uint32_t;

// Takes `keys`, without modifiers, on the top-level window that holds `window`, but only while it
// is wanted and the keyboard focus is inside that top-level window. A key that another program
// has taken there is left to it. Runs on the thread of the Qt event loop, which must be running.
class KeyGrab {
 public:
  // Gets each key that is pressed while the grab holds; a key that is held down comes once.
  using Pressed = std::function<void(KeySymbol)>;
  // Told which key another program holds.
  using Refused = std::function<void(KeySymbol)>;

  // Throws when the display or the window cannot be reached. Neither function may throw; `pressed`
  // may destroy this object.
  KeyGrab(WindowHandle window, std::vector<KeySymbol> keys, Pressed pressed, Refused refused);
  KeyGrab(const KeyGrab&) = delete;
  KeyGrab& operator=(const KeyGrab&) = delete;
  // Gives the keys back.
  ~KeyGrab();

  // Once it returns, the X server has taken or given back the keys as far as the focus allows.
  void SetWanted(bool wanted);

 private:
  class Watcher;

  std::shared_ptr<Watcher> watcher_;
};

}  // namespace pq::desktop
