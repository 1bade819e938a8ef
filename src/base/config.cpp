#include "base/config.h"

#include <mutex>
#include <set>

#include "foundation/vlUtils.h"
#include "platform/files/files.h"

namespace pq::pqUtils {
namespace {

TextList ReadLines(const Path& file) { return Text::FromGbk(files::Read(file)).Lines(); }

const Text* FindSetting(const TextList& lines, const Text& key) {
  for (const Text& line : lines) {
    if (vlUtils::StartsWithText(line, key)) return &line;
  }
  return nullptr;
}

// Under a lock, so that no other thread or process loses its change.
void EditLines(const Path& file, auto&& edit) {
  const files::FolderLock lock(file.parent_path());
  const TextList former = ReadLines(file);
  TextList lines = former;
  edit(lines);
  if (lines == former) return;
  // Replacing would succeed even where the file has been protected against writing.
  if (access(files::Resolve(file).c_str(), W_OK) != 0) {
    throw files::EFileError("写入文件"_t, file, errno);
  }
  files::ReplaceAtomically(file, (Join(lines, "\r\n"_t) + "\r\n"_t).Gbk());
}

void AddKey(const Path& file, const Text& key) {
  try {
    EditLines(file, [&](TextList& lines) {
      if (FindSetting(lines, key)) return;
      const auto end =
          std::ranges::find_if(lines, [](const Text& line) { return SameText(line, "END"_t); });
      if (end != lines.end()) lines.erase(end);
      lines.insert(lines.end(), {key.Upper() + '=', "END"_t});
    });
  } catch (const files::EFileError&) {
    // A read-only installation works without the reminder.
  }
}

// A settings file that cannot be read is shown once, not at each of the settings that an
// operation reads; once it has been read again, the next failure is shown again.
class UnreadableFiles {
 public:
  bool IsNew(const Path& file) {
    const std::lock_guard lock(mutex_);
    return files_.insert(file).second;
  }
  void Readable(const Path& file) {
    const std::lock_guard lock(mutex_);
    files_.erase(file);
  }

 private:
  std::mutex mutex_;
  std::set<Path> files_;
};

UnreadableFiles& UnreadableOnes() {
  static UnreadableFiles files;
  return files;
}

}  // namespace

Path ConfigFileName() { return vlUtils::ModulePath() / "CONFIG.CFG"; }

Text GetConfig(const Text& key, const Path& file, Unreadable unreadable) {
  const Path source = file.empty() ? ConfigFileName() : file;
  TextList lines;
  try {
    lines = ReadLines(source);
  } catch (const files::EFileError&) {
    if (unreadable == Unreadable::kShow && UnreadableOnes().IsNew(source)) {
      vlUtils::ShowInfoFmt("提示信息（GetConfig）配置文件%s打开错误"_t, FromPath(source));
    }
    return {};
  }
  UnreadableOnes().Readable(source);
  if (const Text* line = FindSetting(lines, key)) {
    return line->Contains('=') ? line->After('=').TrimmedRight() : Text();
  }
  AddKey(source, key);
  return {};
}

bool IsConfigYes(const Text& key) { return SameText(GetConfig(key), "YES"_t); }

bool IsConfigNo(const Text& key, Unreadable unreadable) {
  return SameText(GetConfig(key, {}, unreadable), "NO"_t);
}

void SetConfig(const Text& key, const Text& value) {
  EditLines(ConfigFileName(), [&](TextList& lines) {
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [&](const Text& line) {
      return vlUtils::StartsWithText(line, key + '=');
    });
    if (last != lines.rend()) *last = key.Upper() + '=' + value;
  });
}

}  // namespace pq::pqUtils
