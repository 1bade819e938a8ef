#include "platform/desktop/userFolders.h"

#include <pwd.h>

#include <QFile>
#include <QStandardPaths>

#include "platform/files/files.h"

namespace pq::desktop {
namespace {

Path FolderIn(const char* variable, const Path& fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value == '/' ? value : fallback;
}

}  // namespace

Path HomeFolder() {
  if (Path home = FolderIn("HOME", {}); !home.empty()) return home;
  passwd entry{};
  passwd* found = nullptr;
  char strings[4096];
  getpwuid_r(getuid(), &entry, strings, sizeof strings, &found);
  return found ? found->pw_dir : "/";
}

Path ConfigFolder() { return FolderIn("XDG_CONFIG_HOME", HomeFolder() / ".config"); }

Path StateFolder() { return FolderIn("XDG_STATE_HOME", HomeFolder() / ".local/state"); }

Path DocumentsFolder() {
  const QString location = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const Path folder = QFile::encodeName(location).toStdString();
  return files::IsFolder(folder) ? files::Resolve(folder) : HomeFolder();
}

Path RecentFolder() {
  return FolderIn("XDG_DATA_HOME", HomeFolder() / ".local/share") / "RecentDocuments";
}

}  // namespace pq::desktop
