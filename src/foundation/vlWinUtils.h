// Programs, the user's folders, and operations on whole files and folders.
#pragma once

#include <string>
#include <vector>

#include "platform/files/path.h"

namespace pq::vlWinUtils {

enum class ShellFolder { kPersonal, kRecent };
Path SpecialFolder(ShellFolder folder);
inline Path MyDocumentsFolder() { return SpecialFolder(ShellFolder::kPersonal); }
inline Path RecentFolder() { return SpecialFolder(ShellFolder::kRecent); }

// The program and its arguments; true when it started.
bool RunProgram(const std::vector<std::string>& command);
constexpr bool IsWin9x() { return false; }

enum class IfExists { kReplace, kFail };
enum class OnError { kRaise, kReturnFalse };
bool MoveFileReplace(const Path& source, const Path& dest, IfExists ifExists, OnError onError);
bool CopyFileChecked(const Path& source, const Path& dest, IfExists ifExists, OnError onError);

enum class RemoveSelf { kNo, kYes };
// Deletes the files directly in the folder; with kYes also its subfolders and itself. Follows no
// link, and leaves what cannot be deleted.
void DeleteFolder(const Path& folder, RemoveSelf removeSelf);
inline void ClearFolder(const Path& folder) { DeleteFolder(folder, RemoveSelf::kNo); }

// The program registered for Excel.Application; empty when there is none.
Path ExcelPath();
enum class MustUseExcel { kNo, kYes };
// Opens the file in that program, or else in the user's program for it.
void OpenExcelFile(const Path& file, MustUseExcel mustUseExcel = MustUseExcel::kNo);

}  // namespace pq::vlWinUtils
