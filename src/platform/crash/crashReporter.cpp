/*
 * Takes a failure to the hook, then to the error box, then to the report file. Guard and
 * ExceptionManager both end in Report, which swallows whatever goes wrong on the way, since its
 * callers cannot let an exception out. The hook is one atomic pointer shared by all threads.
 */
#include "platform/crash/crashReporter.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/desktop/desktop.h"
#include "platform/desktop/userFolders.h"
#include "platform/files/fileSystem.h"
#include "platform/files/files.h"
#include "platform/library/ownFile.h"
#include "platform/text/dateTime.h"
#include "pq/crashReporter.h"

namespace pq::crash {
namespace {

constinit std::atomic<Hook> installedHook = nullptr;

Text LogText(const Failure& failure) {
  const Text where = Format("模块 %s，进程 %d，线程 %d"_t, FromPath(library::OwnFile().filename()),
                            getpid(), gettid());
  return failure.detail.IsEmpty() ? where : failure.detail + "\r\n"_t + where;
}

Path ReportFile() {
  const Path own = library::OwnFile();
  const std::string name = own.stem();
  return own.parent_path() / (name.substr(name.starts_with("lib") ? 3 : 0) + ".elf");
}

// Beside the library, or in the user's state folder where the user may not write there.
void AppendToReportFile(const Text& report) {
  const Path file = ReportFile();
  try {
    // Only an EFileError leads on to the spare file; other exceptions leave for Report's
    // catch-all.
    files::Current().Append(file, {}, report.Gbk());
    return;
  } catch (const files::EFileError&) {
  }
  const Path spare = desktop::StateFolder() / "pq" / file.filename();
  files::MakeFolder(spare.parent_path());
  files::Current().Append(spare, {}, report.Gbk());
}

}  // namespace

void SetHook(Hook hook) { installedHook = hook; }

void Report(const Failure& failure) noexcept {
  try {
    const Text logText = LogText(failure);
    // Read once, so that a SetHook(nullptr) on another thread cannot fall between the test and the
    // call.
    const Hook hook = installedHook;
    if (hook == nullptr || hook(failure, logText)) {
      desktop::Current().Ask({"错误"_t, failure.message, desktop::Icon::kError});
    }
    const Text report = Format("%s %s %s\r\n%s\r\n\r\n"_t, DateTimeText(Now()), failure.className,
                               failure.message, logText);
    AppendToReportFile(report);
  } catch (...) {
    // There is nobody left to tell.
  }
}

void ReportCurrentException() noexcept {
  try {
    // Rethrows the current exception to sort it by type, so call this only while one is being
    // handled: otherwise a bare throw terminates the process. EAbort must be caught first, being a
    // std::exception too.
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& error) {
    Report(Failure::Of(error));
  } catch (...) {
    // With className left empty, IsException() tells the hook that this was no std::exception.
    Report({.message = "发生未知异常"_t});
  }
}

bool IsDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    // The kernel writes the tracer's process id here, 0 for none: "TracerPid: 4242" gives true.
    if (word == "TracerPid:") return status >> word && word != "0";
  }
  return false;
}

}  // namespace pq::crash

// In this file so that they are linked into both libraries, although nothing there calls them.

void ExceptionManager(const pq::Error* error, const void* /*address*/, bool /*handled*/,
                      void* /*library*/) {
  // Failure::Of builds texts and may throw before Report is entered, hence the Guard around both.
  if (error) pq::crash::Guard([&] { pq::crash::Report(pq::crash::Failure::Of(*error)); });
}

const char* EurekaLog_PasswordRequestEvent() { return ""; }
