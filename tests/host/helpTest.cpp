// Help on a machine where no program can show it.
#include <gmock/gmock.h>

#include <thread>

#include "host/builtLibrary.h"
#include "host/keyboard.h"
#include "support/virtualDisplay.h"

namespace pq::test {
namespace {

// No desktop, no handler for web pages and no browser, for xdg-open and its helpers.
void TakeAwayTheBrowsers() {
  const Path empty = Sandbox() / "no-programs";
  std::filesystem::create_directories(empty);
  for (const char* variable : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
    setenv(variable, empty.c_str(), 1);
  }
  setenv("BROWSER", "pq-no-browser", 1);
  for (const char* variable : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                               "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"}) {
    unsetenv(variable);
  }
}

TEST(Help, SaysWhenNoProgramCanShowIt) {
  StartVirtualDisplay();
  StartWindowManager();
  TakeAwayTheBrowsers();
  const auto report = NewBillReport();
  LoadBill(*report, "A1", 1);

  const std::jthread user([] {
    PressIn("当前报表名称", "F1");
    PressIn("系统提示", "Return");
    PressIn("当前报表名称", "ctrl+e");
  });
  testing::internal::CaptureStderr();
  report->Design();
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("帮助文件不能使用！（错误：没有能打开它的程序）"));
  EXPECT_EQ(report->GetResult(), 1000);
}

}  // namespace
}  // namespace pq::test
