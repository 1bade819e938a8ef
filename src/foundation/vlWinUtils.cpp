#include "foundation/vlWinUtils.h"

#include "foundation/vlUtils.h"
#include "platform/desktop/application.h"
#include "platform/desktop/userFolders.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"

namespace pq::vlWinUtils {
namespace {

using Transfer = void (*)(const Path& from, const Path& to);

bool TransferFile(Transfer transfer, const Path& source, const Path& dest, IfExists ifExists,
                  OnError onError, const Text& failurePattern) {
  int code = files::IsFile(source) ? EEXIST : ENOENT;
  try {
    if (code != ENOENT && (ifExists == IfExists::kReplace || !files::IsFile(dest))) {
      transfer(source, dest);
      return true;
    }
  } catch (const files::EFileError& error) {
    code = error.Code();
  }
  if (onError == OnError::kReturnFalse) return false;
  throw Exception(Format(failurePattern, FromPath(source), FromPath(dest), SystemErrorText(code)));
}

void RemoveIfPossible(const Path& path) {
  try {
    files::Remove(path);
  } catch (const files::EFileError&) {
    // The rest of the folder still goes.
  }
}

// The user's classes come before the machine's.
Text ClassValue(const Text& path) {
  for (const auto hive : {registry::Hive::kCurrentUser, registry::Hive::kLocalMachine}) {
    if (auto value = registry::Key(hive, "Software\\Classes\\"_t + path).ReadText({})) {
      return *value;
    }
  }
  return {};
}

}  // namespace

Path SpecialFolder(ShellFolder folder) {
  return folder == ShellFolder::kPersonal ? desktop::DocumentsFolder() : desktop::RecentFolder();
}

bool RunProgram(const std::vector<std::string>& command) {
  try {
    desktop::Current().Start(command);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool MoveFileReplace(const Path& source, const Path& dest, IfExists ifExists, OnError onError) {
  return TransferFile(files::Move, source, dest, ifExists, onError,
                      "移动文件“%s”到“%s”出错，错误为：%s"_t);
}

bool CopyFileChecked(const Path& source, const Path& dest, IfExists ifExists, OnError onError) {
  return TransferFile(files::Copy, source, dest, ifExists, onError, "复制文件“%s”到“%s”失败：%s"_t);
}

void DeleteFolder(const Path& folder, RemoveSelf removeSelf) {
  Assert(!folder.empty());
  const Path resolved = files::Resolve(folder);
  for (const Path& name : files::List(resolved)) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(resolved / name, ignored))) {
      RemoveIfPossible(resolved / name);
    } else if (removeSelf == RemoveSelf::kYes) {
      DeleteFolder(resolved / name, removeSelf);
    }
  }
  if (removeSelf == RemoveSelf::kYes) RemoveIfPossible(resolved);
}

Path ExcelPath() {
  const Text id = ClassValue("Excel.Application\\CLSID"_t);
  if (id.IsEmpty()) return {};
  const Text command = ClassValue("CLSID\\"_t + id + "\\LocalServer"_t).Trimmed();
  // A slash begins a switch only after a blank; any other belongs to the path.
  return ToPath(command.Left(command.Find(" /"_t)).Trimmed());
}

void OpenExcelFile(const Path& file, MustUseExcel mustUseExcel) {
  constexpr int64_t kTooLargeForExcel = 5 << 20;
  const Path excel = vlUtils::FileSizeOf(file) < kTooLargeForExcel ? ExcelPath() : Path();
  if (!excel.empty() && files::IsFile(excel)) {
    if (!desktop::CanShowWindows()) return;
    desktop::Current().Start({files::Resolve(excel), std::filesystem::absolute(file)});
  } else if (mustUseExcel == MustUseExcel::kNo) {
    const Text failure = "使用另一种方式打开也失败，"_t;
    const auto tell = [failure](const Text& reason) { vlUtils::ShowError(failure + reason); };
    WithErrorPrefix(failure, [&] { desktop::Current().Open(file, tell); });
  } else {
    throw Exception("在系统注册表中找不到Excel，可能是因为没有安装Office软件"_t);
  }
}

}  // namespace pq::vlWinUtils
