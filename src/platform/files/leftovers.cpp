#include "platform/files/leftovers.h"

#include <fmt/core.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <mutex>
#include <set>

#include "platform/files/files.h"

namespace pq::files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStart = "pq-";
constexpr size_t kUniqueLength = 16;

// Processes of another machine, or of another container, may share the folder. Their ids mean
// nothing here, so their names carry another mark.
const std::string& MachineMark() {
  static const std::string* const mark = [] {
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, sizeof host - 1);
    std::error_code ignored;
    const std::string identity =
        std::string(host) + '/' + fs::read_symlink("/proc/self/ns/pid", ignored).string();
    uint32_t hash = 2166136261u;  // FNV-1a, which gives the same in every build.
    for (const unsigned char byte : identity) hash = (hash ^ byte) * 16777619u;
    return new std::string(fmt::format("{:08x}", hash));
  }();
  return *mark;
}

bool IsRunning(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

// The process that made the name, if it is one of OwnedName's of this machine.
std::optional<pid_t> MakerOf(std::string_view name, std::string_view prefix,
                             std::string_view suffix) {
  const std::string start = std::string(prefix) + std::string(kStart) + MachineMark() + "-";
  if (!name.starts_with(start) || !name.ends_with(suffix)) return std::nullopt;
  name = name.substr(start.size(), name.size() - start.size() - suffix.size());
  pid_t process = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), process);
  const std::string_view unique(end, name.data() + name.size());
  const bool isUnique = unique.size() == kUniqueLength + 1 && unique[0] == '-' &&
                        unique.find_first_not_of("0123456789abcdef", 1) == std::string_view::npos;
  if (error != std::errc() || process <= 0 || !isUnique) return std::nullopt;
  return process;
}

}  // namespace

std::string OwnedName() {
  return fmt::format("{}{}-{}-{}", kStart, MachineMark(), getpid(), UniqueName());
}

void SweepLeftovers(const Path& folder, std::string_view prefix, std::string_view suffix) {
  std::error_code ignored;
  for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
    const std::optional<pid_t> maker = MakerOf(entry->path().filename().native(), prefix, suffix);
    if (maker && *maker != getpid() && !IsRunning(*maker)) fs::remove_all(entry->path(), ignored);
  }
}

void SweepLeftoversOnce(const Path& folder, std::string_view prefix, std::string_view suffix) {
  static auto* const mutex = new std::mutex;
  static auto* const swept = new std::set<std::string>;
  // A child that a fork made is a process of its own.
  static pid_t sweeper = 0;
  std::error_code ignored;
  std::string what = fs::absolute(folder, ignored).lexically_normal().native() + '/';
  what.append(prefix).append("*").append(suffix);
  {
    const std::lock_guard lock(*mutex);
    if (sweeper != getpid()) swept->clear();
    sweeper = getpid();
    if (!swept->insert(what).second) return;
  }
  SweepLeftovers(folder, prefix, suffix);
}

}  // namespace pq::files
