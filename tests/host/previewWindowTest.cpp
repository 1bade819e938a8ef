// The library's windows on a real display, in a host that has no event loop of its own.
#include <gtest/gtest.h>

#include <iostream>
#include <thread>

#include "host/builtLibrary.h"
#include "support/virtualDisplay.h"

namespace pq::test {
namespace {

// Waits until that window has the focus. A failure ends the process, which is stuck in the window.
void PressIn(const std::string& title, const std::string& key) {
  const std::string script = "until xdotool getactivewindow getwindowname 2>&1 | grep -qx " +
                             title + "; do sleep 0.05; done; xdotool key " + key;
  if (std::system(("timeout 60 sh -c '" + script + "'").c_str()) == 0) return;
  std::cerr << title << " never got the focus\n";
  std::_Exit(1);
}

TEST(PreviewWindow, OpensInAHostWithoutQtAndAnswersTheKeyboard) {
  ASSERT_EQ(dlopen("libQt6Core.so.6", RTLD_NOW | RTLD_NOLOAD), nullptr);
  StartVirtualDisplay();
  StartWindowManager();
  const auto report = NewBillReport();
  LoadBill(*report, "A1", 3);

  const std::jthread user(PressIn, "打印预览", "Escape");
  report->Preview();
  EXPECT_EQ(report->GetResult(), 1000);
  EXPECT_TRUE(PrintedFiles().empty());
}

}  // namespace
}  // namespace pq::test
