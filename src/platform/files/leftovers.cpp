#include "platform/files/leftovers.h"

#include <fmt/core.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <ctime>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/files/files.h"

namespace pq::files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStart = "pq-";
constexpr size_t kUniqueLength = 16;

std::string Hashed(std::string_view identity) {
  uint32_t hash = 2166136261u;  // FNV-1a, which gives the same in every build.
  for (const unsigned char byte : identity) hash = (hash ^ byte) * 16777619u;
  return fmt::format("{:08x}", hash);
}

// The host name and the pid namespace, which is the same in the root namespace of every machine.
std::string HostAndNamespace() {
  char host[HOST_NAME_MAX + 1] = {};
  gethostname(host, sizeof host - 1);
  std::error_code ignored;
  return std::string(host) + '/' + fs::read_symlink("/proc/self/ns/pid", ignored).string();
}

// The id of the installed system; where there is none, that of the boot, which a restart renews.
std::string MachineId() {
  for (const char* file : {"/etc/machine-id", "/proc/sys/kernel/random/boot_id"}) {
    std::ifstream in(file);
    std::string id;
    if (in >> id) return id;
  }
  return {};
}

// Processes of another machine, or of another container, may share the folder. Their ids mean
// nothing here, so their names carry another mark.
const std::string& MachineMark() {
  static const std::string* const mark =
      new std::string(Hashed(HostAndNamespace() + '/' + MachineId()));
  return *mark;
}

// What the names made before the machine's id was part of the mark carry. Any machine of the same
// host name may have made one.
const std::string& FormerMachineMark() {
  static const std::string* const mark = new std::string(Hashed(HostAndNamespace()));
  return *mark;
}

bool IsRunning(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

// The process that made the name, if `mark` is in it where OwnedName() puts the machine's.
std::optional<pid_t> MakerOf(std::string_view name, std::string_view prefix,
                             std::string_view suffix, const std::string& mark) {
  const std::string start = std::string(prefix) + std::string(kStart) + mark + "-";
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

// A process of this machine has not made or changed it since the machine started.
bool IsOlderThanBoot(const Path& entry) {
  struct sysinfo system {};
  struct stat status {};
  if (sysinfo(&system) != 0 || lstat(entry.c_str(), &status) != 0) return false;
  return status.st_mtime < time(nullptr) - system.uptime;
}

// Whether a process of this machine that has gone made the entry.
bool IsLeftOver(const fs::directory_entry& entry, std::string_view prefix,
                std::string_view suffix) {
  const std::string name = entry.path().filename().native();
  if (const std::optional<pid_t> maker = MakerOf(name, prefix, suffix, MachineMark())) {
    return *maker != getpid() && !IsRunning(*maker);
  }
  // One of a former mark may be another machine's, of a process that still runs there.
  const std::optional<pid_t> maker = MakerOf(name, prefix, suffix, FormerMachineMark());
  return maker && !IsRunning(*maker) && IsOlderThanBoot(entry.path());
}

}  // namespace

std::string OwnedName() {
  return fmt::format("{}{}-{}-{}", kStart, MachineMark(), getpid(), UniqueName());
}

void SweepLeftovers(const Path& folder, std::string_view prefix, std::string_view suffix) {
  std::error_code ignored;
  for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
    if (IsLeftOver(*entry, prefix, suffix)) fs::remove_all(entry->path(), ignored);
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
