// The library's log, an XML file, and its hooks into the crash reporter and the error boxes.
// Safe on any thread; logging never throws.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/crash/crashReporter.h"
#include "platform/files/path.h"

namespace pq::vlLog {

enum class TvlLogType {
  kDebug,
  kInformation,
  kWarning,
  kError,
  kException,
  kSystem,
  kDesign,
  kOperation,
  kIntrusion,
  kDeletion,
};

class TvlCustomLog {
 public:
  virtual ~TvlCustomLog() = default;

  void Log(const Text& text, TvlLogType level);
  void LogDebug(const Text& text) { Log(text, TvlLogType::kDebug); }
  void LogError(const Text& text) { Log(text, TvlLogType::kError); }
  void LogException(const Text& text) { Log(text, TvlLogType::kException); }
  void LogFmt(const Text& pattern, const auto&... arguments) {
    LogDebug(Format(pattern, arguments...));
  }
  void LogExceptionText(const Text& prefix, const std::exception& error);
  static Text FormatLogItem(const Text& text, TvlLogType level);

  // Both create the folder, or throw.
  Path LogDir() const;
  Path LogFileFullName() const;
  // What a box must add about the entry that it has just logged: empty, unless the entry went to
  // another file than LogFileFullName() names.
  virtual Text ElsewhereNote() const { return {}; }

  // The exception's message, or plainer words in place of one that would tell the user nothing.
  static Text TranslateMessage(const std::exception& error);
  // For a caught exception: reports it, then shows the translated message and `extraText`. This and
  // the next two pass over EAbort.
  void HandleException(const std::exception& error, const Text& extraText = {});
  // Both hand it to the crash reporter, which logs it and shows no box.
  void ReportException(const std::exception& error, const Text& context);
  void PassToExceptionManager(const std::exception& error);

  static Text ShortExceptionText(const crash::Failure& failure);
  // Also says which window and control have the focus.
  static Text ComposeExceptionText(const crash::Failure& failure);
  // The crash reporter's hook; returns whether the reporter shall show its own box.
  bool ExceptionHandler(const crash::Failure& failure, const Text& logText);

  // An empty name means a new file in the log's folder.
  void TakeScreenshot(const Path& file = {});

 protected:
  virtual bool IsDebugging() const;
  virtual bool IsSilent() const { return false; }
  virtual bool ShouldLogException(const crash::Failure& failure) const;
  virtual bool IgnoreException(const crash::Failure&) const { return false; }
  virtual bool CanReportError() const { return false; }
  virtual Path GetLogDir() const = 0;
  virtual void DoClientLog(const Text& xmlText) = 0;
  virtual Path GetLogFileName() const { return "vorel.elf"; }

 private:
  // False when the message repeats the last one.
  bool RememberMessage(const Text& message);

  std::mutex lastMessageMutex_;
  Text lastMessage_;
};

// Appends to a file beside the library, or, where that cannot be written, to the same file in the
// user's state folder.
class TvlLog : public TvlCustomLog {
 public:
  Text ElsewhereNote() const override;

 protected:
  Path GetLogDir() const override;
  void DoClientLog(const Text& xmlText) override;

 private:
  void Append(const Path& file, const Text& xmlText) const;

  mutable std::mutex spareMutex_;
  std::optional<Path> spareFile_;  // Set while entries go there.
};

using LogClass = std::unique_ptr<TvlCustomLog> (*)();
template <class Log>
std::unique_ptr<TvlCustomLog> ClassOf() {
  return std::make_unique<Log>();
}

TvlCustomLog& GetLog();
std::unique_ptr<TvlCustomLog> CreateLog();
// SetLogClass(ClassOf<TpqLog>). Another class than the present one frees the log, so no other
// thread may be using it, and installs the hooks.
void SetLogClass(LogClass logClass);
void InstallHooks();
bool ExceptionActionHook(const crash::Failure& failure, const Text& logText);
Text ErrorBoxHook(const Text& text);

}  // namespace pq::vlLog
