// Paths, boxes, the cursor and debug text. The conversions are in vlConversions.cpp.
#include "foundation/vlUtils.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/crash/crashReporter.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "platform/library/library.h"
#include "platform/library/ownFile.h"

namespace pq::vlUtils {
namespace {

constinit std::atomic<ErrorLogHook> errorLogHook = nullptr;
constinit thread_local int busyDepth = 0;

const Text& DefaultTitle() { return "系统提示"_t; }

bool IsControlLibrary() { return ModuleFileName() == library::FileOf(ModulePath(), "PqCtl.ocx"_t); }

void SetCursor(desktop::Cursor cursor) {
  if (desktop::IsHostThread()) desktop::Current().SetCursor(cursor);
}

}  // namespace

Path HostPath() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).remove_filename();
}

Path ModuleFileName() { return library::OwnFile(); }

Text ModuleShortName() { return FromPath(ModuleFileName().filename()); }

Path ModulePath() { return ModuleFileName().remove_filename(); }

Path IncludeSlash(const Text& folder) { return ToPath(folder.Trimmed()) / ""; }

void CheckFileName(const Text& name, const Text& caption) {
  const Text& forbidden = "\\/:*?\"<>|"_t;
  if (name.IsEmpty()) throw Exception(caption + "不能为空"_t);
  if (name.FindAnyOf(forbidden.Gbk()) != Text::npos) {
    throw Exception(caption + Format("“%s”无效，文件名不能含有以下字符：\r%s"_t, name, forbidden));
  }
}

bool ForceDir(const Path& folder) {
  try {
    if (!files::IsFolder(folder)) files::MakeFolder(folder);
    return true;
  } catch (const files::EFileError& error) {
    throw Exception(Format("自动创建“%s”目录失败：%s"_t, FromPath(folder), error.Reason()));
  }
}

int64_t FileSizeOf(const Path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(files::Resolve(file), error);
  return error ? 0 : size;
}

Text LastErrorText() { return SystemErrorText(errno); }

Answer ShowMessageBox(const Text& title, const Text& text, BoxFlags flags, CheckOcx checkOcx) {
  // A worker's box is logged, because nobody may see it.
  const Text note = desktop::IsHostThread() ? Text() : CallErrorLogHook(text);
  const bool aboveAll = checkOcx == CheckOcx::kYes && IsControlLibrary();
  return desktop::Current().Ask({title, text + note, flags.icon, flags.buttons, aboveAll});
}

Answer ShowBox(const Text& text, BoxFlags flags, CheckOcx checkOcx) {
  return ShowMessageBox(DefaultTitle(), text, flags, checkOcx);
}

void ShowInfo(const Text& text) { ShowBox(text, {Icon::kInformation}); }

// Logged before it is shown, because the user may never close the box.
void ShowError(const Text& text, LogIt logIt) {
  const bool logsHere = logIt == LogIt::kYes && desktop::IsHostThread();
  const Text note = logsHere ? CallErrorLogHook(text) : Text();
  ShowBox(text + note, {Icon::kError}, CheckOcx::kYes);
}

void ShowInfoAndAbort(const Text& text) {
  ShowInfo(text);
  throw EAbort();
}

void ShowErrorAndAbort(const Text& text) {
  ShowError(text);
  throw EAbort();
}

bool AskYesNo(const Text& title, const Text& text) {
  return ShowMessageBox(title, text, {Icon::kQuestion, Buttons::kYesNo}) == Answer::kYes;
}

bool Confirm(const Text& text) { return AskYesNo(DefaultTitle(), text); }

Answer AskYesNoCancel(const Text& title, const Text& text) {
  return ShowMessageBox(title, text, {Icon::kQuestion, Buttons::kYesNoCancel});
}

bool AskOkCancel(const Text& text) {
  return ShowBox(text, {Icon::kError, Buttons::kOkCancel}) == Answer::kOk;
}

void SetErrorLogHook(ErrorLogHook hook) { errorLogHook = hook; }

Text CallErrorLogHook(const Text& text) {
  const ErrorLogHook hook = errorLogHook;
  return hook ? hook(text) : Text();
}

void SetHourGlass() { SetCursor(desktop::Cursor::kHourGlass); }

void RestoreCursor() { SetCursor(desktop::Cursor::kDefault); }

void BeginBusy() {
  if (++busyDepth == 1) SetHourGlass();
}

void EndBusy() {
  if (busyDepth > 0 && --busyDepth == 0) RestoreCursor();
}

bool SendDebugText(const Text& text) {
  return crash::IsDebuggerAttached() && std::fputs((text + '\n').ToUtf8().c_str(), stderr) >= 0;
}

bool SendDebugTextTimed(const Text& text) {
  return SendDebugText(text + " - "_t + DateTimeText(Now()));
}

}  // namespace pq::vlUtils
