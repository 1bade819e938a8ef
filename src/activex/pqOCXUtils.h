// The control library's own small helpers. Folders end in a separator.
#pragma once

#include "foundation/vlUtils.h"

namespace pq::pqOCXUtils {

// Titled "错误", and not logged.
void ShowError(const Text& text);
void ShowErrorFmt(const Text& pattern, const auto&... arguments) {
  ShowError(Format(pattern, arguments...));
}

inline Path GetModuleName() { return vlUtils::ModuleFileName(); }
inline Path GetModulePath() { return vlUtils::ModulePath(); }
// Where the controls read and write, whatever data folder the engine has been given.
inline Path GetDataPath() { return GetModulePath() / "data/"; }

// The file that a page names. Throws for a name that leaves the data folder.
Path DataFileNamed(const Text& name);

// A page's timers go on while an engine shows a window, but the engine does one thing at a time.
[[noreturn]] void FailWhileBusy();
[[noreturn]] void FailWithoutEntry(const Text& library, const char* entry);

// A line break and the library's folder, to follow the engine's version.
Text FolderLine();

}  // namespace pq::pqOCXUtils
