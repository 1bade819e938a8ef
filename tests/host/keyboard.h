// The user at the keyboard, through xdotool on the test's display.
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>

namespace pq::test {

// Waits until a window whose title holds `title` has the focus, then presses `key`. A failure ends
// the process, which would otherwise stay stuck in a window.
inline void PressIn(const std::string& title, const std::string& key) {
  const std::string script = "until xdotool getactivewindow getwindowname 2>&1 | grep -qF '" +
                             title + "'; do sleep 0.05; done; xdotool key " + key;
  if (std::system(("timeout 60 sh -c \"" + script + "\"").c_str()) == 0) return;
  std::cerr << title << " never got the focus\n";
  std::_Exit(1);
}

}  // namespace pq::test
