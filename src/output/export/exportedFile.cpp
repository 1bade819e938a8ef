/*
 * Puts finished export bytes on disk and opens the result for the user. A failed save is thrown as
 * a message fit to show, while a failed opening is merely reported, because the file is already
 * there.
 */
#include "output/export/exportedFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "foundation/vlWinUtils.h"
#include "platform/files/files.h"

namespace pq::pqOutput {

// Stands in for an empty template name, both in the title and in the proposed file name.
Text ExportName(const Text& templateName) {
  return templateName.IsEmpty() ? "Vantor报表"_t : templateName;
}

namespace {

// The advice to close the program that holds the file only where one does.
[[noreturn]] void FailToSave(const Path& file, const files::EFileError& error) {
  const bool isHeld = error.Code() == EBUSY || error.Code() == ETXTBSY;
  if (isHeld) {
    throw Exception(
        Format("保存文件“%s”时失败：文件正被其他程序使用，可能是数据已导出并已打开，"
               "请关闭Excel后再执行导出操作"_t,
               FromPath(file)));
  }
  throw Exception(Format("保存文件“%s”时失败：%s"_t, FromPath(file), error.Reason()));
}

}  // namespace

void SaveExportedFile(const Path& file, ByteView content) {
  try {
    const Path found = files::Resolve(file);
    // Replacing a file by renaming needs write permission on the folder, not on the file, so a
    // read-only file has to be refused here. If nothing exists yet, stat fails and the check is
    // passed over.
    if (struct stat status{};
        stat(found.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0) {
      // Thrown inside the try block so that it reaches the user through FailToSave like other file
      // errors.
      throw files::EFileError("保存文件"_t, file, EACCES);
    }
    files::ReplaceAtomically(found, content);
  } catch (const files::EFileError& error) {
    FailToSave(file, error);
  }
}

void OpenExportedFile(pqProgressor::TpqProgressor& progress, const Path& file,
                      const Text& warning) {
  progress.SetCaption("正在打开"_t);
  if (!warning.IsEmpty()) vlUtils::ShowInfo(warning);
  try {
    vlWinUtils::OpenExcelFile(file);
  } catch (const std::exception& error) {
    vlUtils::ShowInfoFmt("已导出到“%s”，但无法打开该文件：\r%s"_t, FromPath(file),
                         MessageOf(error));
  }
}

}  // namespace pq::pqOutput
