#include "foundation/vlLog.h"

#include "foundation/vlNetUtils.h"
#include "foundation/vlPrintScreen.h"
#include "foundation/vlUtils.h"
#include "foundation/vlVersionInfo.h"
#include "foundation/vlWinUtils.h"
#include "foundation/vlXMLObject.h"
#include "platform/core/scope.h"
#include "platform/desktop/application.h"
#include "platform/desktop/userFolders.h"
#include "platform/files/files.h"

namespace pq::vlLog {
namespace {

using vlXMLObject::Property;

class TvlCustomLogItem final : public vlXMLObject::TvlXMLElementObject {
 public:
  TvlCustomLogItem(const Text& text, TvlLogType level) : text_(text), level_(LevelName(level)) {
    Name = "Log"_t;
  }

  Text ClassName() const override { return "TvlCustomLogItem"_t; }
  std::vector<Property> Properties() override {
    return {Property::Of("Time"_t, time_), Property::Of("ClientVersion"_t, version_),
            Property::Of("Host"_t, host_), Property::Of("IPAddress"_t, address_),
            Property::Of("Log"_t, text_),  Property::Of("LogType"_t, level_)};
  }

 private:
  static Text LevelName(TvlLogType level) {
    constexpr const char* kNames[] = {"调试", "信息", "警告", "错误", "异常",
                                      "系统", "设计", "操作", "入侵", "删除"};
    return Text::FromUtf8(kNames[static_cast<int>(level)]);
  }

  static const Text& ClientVersion() {
    static const Text* const version =
        new Text(vlUtils::ModuleShortName() + ' ' + vlVersionInfo::GetFileVersion());
    return *version;
  }

  Text time_ = DateTimeText(Now());
  Text version_ = ClientVersion();
  Text host_ = vlNetUtils::GetComputerName();
  Text address_ = vlNetUtils::GetLocalIP();
  Text text_;
  Text level_;
};

struct Registration {
  std::mutex mutex;
  LogClass logClass = ClassOf<TvlLog>;
  std::unique_ptr<TvlCustomLog> log;
};

Registration& Registered() {
  static auto* const registration = new Registration;
  return *registration;
}

// Set while this thread hands a caught exception to the crash reporter.
constinit thread_local const Text* handOverContext = nullptr;

void HandOver(const crash::Failure& failure, const Text& context) {
  const ScopedValue handingOver(handOverContext, &context);
  crash::Report(failure);
}

bool IsAbort(const std::exception& error) { return vlUtils::IsClassNamed<EAbort>(&error); }

bool FailedToCreate(const Text& message) { return message.StartsWith("无法创建文件"_t); }

// The same name as in the data folder, so that support finds it.
Path SpareLogFile(const Path& fileName) { return desktop::StateFolder() / "pq" / fileName; }

Text PlainWordsFor(const Text& message) {
  constexpr std::pair<const char*, const char*> kFragments[] = {
      {"Access violation", "非法地址访问"},
      {"Operation aborted", "操作异常终止"},
      {"select ", "查询执行失败"},
      {"灾难性故障", "中间件非法地址访问"},
      {"对象名", "查询执行失败"}};
  Text words = message;
  for (const auto& [fragment, meaning] : kFragments) {
    if (vlUtils::ContainsText(message, Text::FromUtf8(fragment))) words = Text::FromUtf8(meaning);
  }
  return words;
}

// True when the user agrees to send the report; the application then ends.
bool OfferErrorReport(const Text& message, const Text& entryText) {
  const Path screenshot = vlPrintScreen::ScreenshotFileName();
  vlPrintScreen::TakeScreenshot(screenshot, entryText);
  const Text question = Format(
      "系统发生内部错误：“%s”\r\r请按“确定”继续，系统将通过网络发送该错误详情给Vantor公司，\r"
      "　公司将借此信息不断改进产品，以便能更好地为您服务，\r"
      "　发送将在后台进行，不会影响您正常使用；\r"
      "按“取消”则不发送，您可以用其它方式提供以下文件给公司，非常感谢：\r　%s"_t,
      files::IsFile(screenshot) ? PlainWordsFor(message) : message, FromPath(screenshot));
  if (!vlUtils::AskOkCancel(question)) return false;
  vlWinUtils::RunProgram(
      {files::Resolve(vlUtils::HostPath() / "mrUpdate.exe"), "/SendLog", screenshot});
  desktop::QuitApplication();
  return true;
}

Text Described(const Text& kind, const desktop::WidgetInfo& widget) {
  return Format("%s“%s”(%s:%s)"_t, kind, widget.text, widget.name, widget.className);
}

}  // namespace

void TvlCustomLog::Log(const Text& text, TvlLogType level) {
  try {
    DoClientLog(FormatLogItem(text, level));
  } catch (const std::exception& error) {
    vlUtils::SendDebugTextTimed(MessageOf(error));
  }
}

void TvlCustomLog::LogExceptionText(const Text& prefix, const std::exception& error) {
  const auto failure = crash::Failure::Of(error);
  LogException(prefix + (IsSilent() ? ShortExceptionText(failure) : ComposeExceptionText(failure)));
}

Text TvlCustomLog::FormatLogItem(const Text& text, TvlLogType level) {
  TvlCustomLogItem item(text, level);
  return vlXMLObject::TvlXMLObject::ElementText(item);
}

Path TvlCustomLog::LogDir() const {
  const Path folder = GetLogDir();
  vlUtils::ForceDir(folder);
  return folder;
}

Path TvlCustomLog::LogFileFullName() const { return LogDir() / GetLogFileName(); }

// A file that cannot be created keeps its own message, which names the file and the cause.
Text TvlCustomLog::TranslateMessage(const std::exception& error) {
  const Text message = MessageOf(error);
  return message.Contains("Access violation"_t) ? "操作失败！"_t : message;
}

void TvlCustomLog::HandleException(const std::exception& error, const Text& extraText) {
  if (IsAbort(error)) return;
  crash::Failure failure = crash::Failure::Of(error);
  failure.message = TranslateMessage(error);
  if (failure.message != MessageOf(error)) failure.detail = MessageOf(error);
  // Logged first, so that the box can say where.
  HandOver(failure, extraText);
  const Text text = extraText.IsEmpty() ? failure.message : failure.message + '\r' + extraText;
  vlUtils::ShowError(text + ElsewhereNote(), vlUtils::LogIt::kNo);
}

void TvlCustomLog::ReportException(const std::exception& error, const Text& context) {
  if (!IsAbort(error)) HandOver(crash::Failure::Of(error), context);
}

void TvlCustomLog::PassToExceptionManager(const std::exception& error) {
  ReportException(error, {});
}

Text TvlCustomLog::ShortExceptionText(const crash::Failure& failure) {
  return Format("发生 %s 异常：%s"_t, failure.className, failure.message);
}

Text TvlCustomLog::ComposeExceptionText(const crash::Failure& failure) {
  const desktop::Focus focus = desktop::Current().CurrentFocus();
  Text text;
  if (focus.form) text += Described("光标在表单"_t, *focus.form);
  if (focus.control) text += Described(" 中控件"_t, *focus.control);
  if (!text.IsEmpty()) text += " 时, "_t;
  return text + ShortExceptionText(failure);
}

bool TvlCustomLog::ExceptionHandler(const crash::Failure& failure, const Text& logText) {
  if (!failure.IsException()) {
    LogException(logText);
    return true;
  }
  const bool isNews = !IgnoreException(failure) && RememberMessage(failure.message);
  const Text details = "\r\n\r\n"_t + logText;
  if (IsSilent()) {
    const bool addsContext = handOverContext && !SameText(*handOverContext, failure.message);
    if (isNews && ShouldLogException(failure)) {
      LogException((addsContext ? *handOverContext : Text()) + failure.message + details);
    }
    return false;
  }

  bool userKnows = handOverContext != nullptr;
  const bool leftToReporter = !userKnows && IsDebugging();
  if (isNews) {
    // Before any box, which the user may never close.
    const Text entry = ComposeExceptionText(failure) + details;
    LogException(entry);
    if (CanReportError() && OfferErrorReport(failure.message, entry)) userKnows = true;
  }
  if (!userKnows && !leftToReporter) {
    vlUtils::ShowError(failure.message + ElsewhereNote(), vlUtils::LogIt::kNo);
  }
  return leftToReporter;
}

void TvlCustomLog::TakeScreenshot(const Path& file) { vlPrintScreen::TakeScreenshot(file); }

bool TvlCustomLog::IsDebugging() const { return crash::IsDebuggerAttached(); }

bool TvlCustomLog::ShouldLogException(const crash::Failure& failure) const {
  return failure.className != "Exception"_t;
}

bool TvlCustomLog::RememberMessage(const Text& message) {
  const std::lock_guard lock(lastMessageMutex_);
  return std::exchange(lastMessage_, message) != message;
}

Path TvlLog::GetLogDir() const { return vlUtils::ModulePath(); }

Text TvlLog::ElsewhereNote() const {
  const std::lock_guard lock(spareMutex_);
  if (!spareFile_) return {};
  return Format("\r（数据目录不能写入，日志已写到“%s”）"_t, FromPath(*spareFile_));
}

// The file's own lock keeps entries apart, between threads as between processes.
void TvlLog::Append(const Path& file, const Text& xmlText) const {
  const Text preamble = vlXMLObject::TvlXMLWriter::DeclarationText() + "\r\n<Logs>\r\n"_t;
  files::Current().Append(file, preamble.Gbk(), xmlText.Gbk() + "\r\n");
}

void TvlLog::DoClientLog(const Text& xmlText) {
  const Path spare = SpareLogFile(GetLogFileName());
  try {
    Append(files::Resolve(LogFileFullName()), xmlText);
    const std::lock_guard lock(spareMutex_);
    spareFile_.reset();
    return;
  } catch (const Exception&) {
    // A user who may not write the data folder still has a log.
  }
  try {
    vlUtils::ForceDir(spare.parent_path());
    Append(spare, xmlText);
    const std::lock_guard lock(spareMutex_);
    spareFile_ = spare;
  } catch (const files::EFileError& error) {
    vlUtils::SendDebugFmt(FailedToCreate(error.Message())
                              ? "TvlLog.DoClientLog 出错在打开文件: %s, %s, %s"_t
                              : "TvlLog.DoClientLog 出错在写文件: %s, %s, %s"_t,
                          FromPath(spare), error.Reason(), xmlText);
  } catch (const Exception& error) {
    vlUtils::SendDebugFmt("TvlLog.DoClientLog 出错在打开文件: %s, %s, %s"_t, FromPath(spare),
                          error.Message(), xmlText);
  }
}

TvlCustomLog& GetLog() {
  const std::lock_guard lock(Registered().mutex);
  if (!Registered().log) Registered().log = Registered().logClass();
  return *Registered().log;
}

std::unique_ptr<TvlCustomLog> CreateLog() {
  const std::lock_guard lock(Registered().mutex);
  return Registered().logClass();
}

void SetLogClass(LogClass logClass) {
  Assert(logClass != nullptr);
  const std::lock_guard lock(Registered().mutex);
  if (std::exchange(Registered().logClass, logClass) == logClass) return;
  Registered().log.reset();
  InstallHooks();
}

void InstallHooks() {
  crash::SetHook(ExceptionActionHook);
  vlUtils::SetErrorLogHook(ErrorBoxHook);
}

bool ExceptionActionHook(const crash::Failure& failure, const Text& logText) {
  return GetLog().ExceptionHandler(failure, logText);
}

Text ErrorBoxHook(const Text& text) {
  TvlCustomLog& log = GetLog();
  log.LogError(text);
  return log.ElsewhereNote();
}

}  // namespace pq::vlLog
