// The binary interface, and what the library must leave alone in its host.
#include <gmock/gmock.h>

#include <clocale>
#include <csignal>
#include <set>

#include "host/builtLibrary.h"
#include "platform/files/files.h"
#include "pq/crashReporter.h"
#include "support/virtualDisplay.h"

namespace pq::test {
namespace {

using testing::HasSubstr;

// As C and ctypes call.
template <class Result = void, class... Arguments>
Result CallSlot(void* object, int slot, Arguments... arguments) {
  // The first word of an object with virtual functions points to its table. The object itself goes
  // in as the first argument, and the others go with the types deduced at the call, so a literal
  // must already have the type that the slot expects.
  void** const table = *static_cast<void***>(object);
  return reinterpret_cast<Result (*)(void*, Arguments...)>(table[slot])(object, arguments...);
}

std::vector<void (*)(int)> SignalHandlers() {
  std::vector<void (*)(int)> handlers;
  for (int signal = 1; signal < SIGSYS; ++signal) {
    // With no new action given, sigaction only reads the current one, so taking the list changes
    // nothing.
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    handlers.push_back(action.sa_handler);
  }
  return handlers;
}

// Collects paths only: a file that appears or vanishes is noticed, changed content is not.
std::set<Path> InstalledFiles() {
  const std::filesystem::recursive_directory_iterator all(Sandbox());
  return {begin(all), end(all)};
}

TEST(Guest, ExportsItsFunctionsAndItsErrorClassOnly) {
  const Path list = Sandbox() / "symbols";
  const std::string nm = "nm -DC --defined-only --format=just-symbols ";
  ASSERT_EQ(std::system((nm + LibraryFile().native() + " >" + list.native()).c_str()), 0);
  // The match is exact, so one more visible symbol fails the test. The typeinfo has to be visible
  // for a host to catch pq::Error by its type.
  EXPECT_THAT(Text::FromUtf8(files::Read(list)).Lines(),
              testing::UnorderedElementsAre(
                  "CreateReport"_t, "RunPrint"_t, "Run_DesignFrm"_t, "Run_DesignFrmGrd"_t,
                  "Run_PriveFrm"_t, "UpdateQvk"_t, "VorelInvoke"_t, "VorelLoadData"_t,
                  "ExceptionManager"_t, "EurekaLog_PasswordRequestEvent"_t,
                  "typeinfo for pq::Error"_t, "typeinfo name for pq::Error"_t));
}

TEST(Guest, AnswersCallsBySlotNumber) {
  const auto holder = NewBillReport();
  void* const report = holder.Get();
  // Slot 1 adds a reference to the one that the holder owns, and slot 2 gives it back. They must
  // stay paired, or the holder would not release the last one.
  EXPECT_EQ(CallSlot<int32_t>(report, 1), 2);
  EXPECT_EQ(CallSlot<int32_t>(report, 2), 1);

  const ShortString name = ToShortString("销售单.qvk"_t);
  ShortString text{};
  CallSlot(report, 7, &name);
  CallSlot(report, 6, &text);
  EXPECT_EQ(FromShortString(text), "销售单.qvk"_t);
  CallSlot(report, 27, &text);
  EXPECT_THAT(FromShortString(text).ToUtf8(), testing::MatchesRegex("libpqcore.so 版本: [0-9.]+"));
  EXPECT_EQ(FromHostText(CallSlot<const char*>(report, 30)), "1:基本样式"_t);

  CallSlot(report, 49, WideText(BillJson("A1", 3)), 0, false);
  CallSlot(report, 17, true);
  CallSlot(report, 60);
  EXPECT_FALSE(CallSlot<bool>(report, 16));
  // Three rows at two a page make 2 pages.
  EXPECT_EQ(CallSlot<int32_t>(report, 18), 2);
  EXPECT_EQ(CallSlot<int32_t>(report, 19), 1000);
  EXPECT_EQ(CallSlot<int32_t>(report, 53), 1);

  CallSlot(report, 65, false);
  EXPECT_THAT(files::Read(Installation() / "CONFIG.CFG"), HasSubstr("ALLOWUPDOWNLOADSTYLE=NO"));
  CallSlot(report, 69);
  EXPECT_EQ(CallSlot<int32_t>(report, 19), 1000);
}

TEST(Guest, ChangesNothingInAHostWithoutQt) {
  // RTLD_NOLOAD finds a library only if it is already in the process, so null proves that this
  // host starts without Qt.
  ASSERT_EQ(dlopen("libQt6Core.so.6", RTLD_NOW | RTLD_NOLOAD), nullptr);
  // Changes the environment but not the current locale. A library that called setlocale with an
  // empty name would pick this up and be noticed below.
  setenv("LC_ALL", "C.UTF-8", 1);
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  const Path folder = std::filesystem::current_path();
  const auto handlers = SignalHandlers();
  const auto installed = InstalledFiles();

  Library();
  // Compared before the first report is made, since storing the style writes files of its own.
  EXPECT_EQ(InstalledFiles(), installed);

  const auto report = NewBillReport();
  LoadBill(*report, "A1", 1);
  report->Print();
  EXPECT_EQ(PrintedFiles().size(), 1u);
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);
  EXPECT_EQ(std::filesystem::current_path(), folder);
  EXPECT_EQ(SignalHandlers(), handlers);
}

TEST(Guest, PrintsAndExitsCleanlyWhenTheDisplayCannotBeReached) {
  setenv("DISPLAY", kUnreachableDisplay, 1);
  const auto host = [] {
    const auto report = NewBillReport();
    LoadBill(*report, "A1", 1);
    report->Print();
    report->Preview();
    // The preview comes last and must fail, so -1 is the expected result and becomes exit code 0.
    std::exit(report->GetResult() == -1 ? 0 : 1);
  };
  EXPECT_EXIT(host(), testing::ExitedWithCode(0), "打印预览时出错！.*没有可用的图形界面");
  EXPECT_EQ(PrintedFiles().size(), 1u);
}

TEST(Guest, LogsAFailureThatTheHostHandsBack) {
  try {
    NewReport()->GetMasterDataSet();
  } catch (const Error& error) {
    // Called inside the handler, because the error object lives no longer than that.
    EXPORTED(ExceptionManager)(&error, nullptr, true, Library());
  }
  EXPECT_THAT(LogText(), HasSubstr("TpqReportFacade.GetMasterDataSet 没有实现"));
}

}  // namespace
}  // namespace pq::test
