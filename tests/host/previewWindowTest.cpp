// The library's windows on a real display, in a host that has no event loop of its own.
#include <gtest/gtest.h>

#include <thread>

#include "host/builtLibrary.h"
#include "host/keyboard.h"
#include "support/virtualDisplay.h"

namespace pq::test {
namespace {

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
