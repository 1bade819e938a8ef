#include "base/pqLog.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "base/pqUtils.h"
#include "foundation/vlMethodThread.h"
#include "foundation/vlUtils.h"
#include "platform/files/files.h"
#include "support/sandbox.h"
#include "support/scriptedDesktop.h"

namespace pq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using vlLog::GetLog;

class Log : public testing::Test {
 protected:
  Log() { pqLog::Register(); }

  static Text Content() {
    return Text::FromGbk(files::Read(test::Installation() / "data/vorel.elf"));
  }

  static std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (const Text& entry : Content().Replaced("<Log "_t, "\f"_t).Split('\f'))
      entries.push_back(entry.ToUtf8());
    entries.erase(entries.begin());
    return entries;
  }

  test::ScriptedDesktop screen_;
};

TEST_F(Log, BeginsTheFileAndStaysInDataWhateverTheDataFolder) {
  pqUtils::SetDataDirName("other"_t);
  vlUtils::ShowError("a<b&\"錦\"\nc"_t, vlUtils::LogIt::kYes);
  EXPECT_THAT(
      Content().ToUtf8(),
      testing::MatchesRegex("<\\?xml version=\"1.0\" encoding=\"GBK\"\\?>\r\n<Logs>\r\n"
                            "<Log Time=\"[-0-9: ]+\" ClientVersion=\"libpqcore.so [0-9.]+\" "
                            "Host=\"[^\"]+\" IPAddress=\"[0-9.]+\" "
                            "Log=\"a&lt;b&amp;&quot;錦&quot;\r\nc\" LogType=\"错误\"/>\n\r\n"));
}

TEST_F(Log, AHandledExceptionIsShownEachTimeAndLoggedOnce) {
  screen_.SetFocus(
      {{{"设计"_t, "fmDesign"_t, "QDialog"_t}}, {{"12"_t, "edWidth"_t, "QLineEdit"_t}}});
  GetLog().HandleException(EConvertError("Access violation at 0"_t), "打印时"_t);
  GetLog().HandleException(EConvertError("Access violation at 0"_t));
  GetLog().HandleException(EAbort());
  EXPECT_THAT(screen_.Messages(), ElementsAre("操作失败！\r打印时", "操作失败！"));
  EXPECT_THAT(Entries(), ElementsAre(HasSubstr(
                             "光标在表单“设计”(fmDesign:QDialog) 中控件“12”(edWidth:QLineEdit) 时, "
                             "发生 EConvertError 异常：操作失败！\r\n\r\nAccess violation at 0")));
}

TEST_F(Log, AGuardShowsAndLogsWhatNobodyCaught) {
  EXPECT_FALSE(crash::Guard([] { throw EAbort(); }));
  EXPECT_FALSE(crash::Guard([] { throw Exception("坏了"_t); }));
  EXPECT_FALSE(crash::Guard([] { throw 1; }));
  GetLog().PassToExceptionManager(Exception("不显示"_t));
  EXPECT_THAT(screen_.Messages(), ElementsAre("坏了", "发生未知异常"));
  EXPECT_THAT(Entries(), ElementsAre(HasSubstr("Log=\"发生 Exception 异常：坏了"), testing::_,
                                     HasSubstr("不显示")));
  EXPECT_TRUE(files::IsFile(test::Installation() / "pqcore.elf"));
}

TEST_F(Log, AWorkersBoxesAreLoggedOnce) {
  using vlClasses::TvlExecuteMethodThread;
  TvlExecuteMethodThread(TvlExecuteMethodThread::Start::kAtOnce, [] {
    vlUtils::ShowInfo("未就绪"_t);
    vlUtils::ShowError("缺纸"_t, vlUtils::LogIt::kYes);
  }).WaitFor();
  EXPECT_THAT(Entries(), ElementsAre(HasSubstr("未就绪"), HasSubstr("缺纸")));
}

TEST_F(Log, AFileThatCannotBeOpenedCostsOnlyTheEntry) {
  GetLog().LogDebug("first"_t);
  const Path log = test::Installation() / "data/vorel.elf";
  files::Move(log, test::Sandbox() / "aside");
  files::MakeFolder(log);
  GetLog().LogDebug("lost"_t);
  files::Remove(log);
  files::Move(test::Sandbox() / "aside", log);
  EXPECT_THAT(Entries(), ElementsAre(HasSubstr("first")));
}

TEST_F(Log, TwoProcessesNeverInterleaveAnEntry) {
  constexpr int kCount = 50;
  const pid_t child = fork();
  const auto textOf = [](char letter) { return Text::Repeat(letter, 20000); };
  for (int i = 0; i < kCount; ++i) GetLog().LogDebug(textOf(child == 0 ? 'a' : 'b'));
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  for (const char letter : {'a', 'b'}) {
    const auto isWhole =
        testing::EndsWith("Log=\"" + textOf(letter).Gbk() + "\" LogType=\"调试\"/>\n\r\n");
    EXPECT_EQ(std::ranges::count_if(Entries(), testing::Matches(isWhole)), kCount);
  }
}

TEST_F(Log, AScreenshotLiesBesideTheLog) {
  GetLog().TakeScreenshot();
  EXPECT_EQ(pqUtils::ListFiles(GetLog().LogDir(), "SYSLOG????????_??????.jpg"_t).size(), 1u);
}

}  // namespace
}  // namespace pq
