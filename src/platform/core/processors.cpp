#include "platform/core/processors.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace pq {
namespace {

int AffineProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  }
  return std::max(1, CPU_COUNT(&set));
}

// The processors' worth of time that a quota of `quota` per `period` allows, rounded up.
std::optional<int> ProcessorsOfQuota(double quota, double period) {
  if (quota <= 0 || period <= 0) return std::nullopt;
  return std::max(1, static_cast<int>(std::ceil(quota / period)));
}

// The group's path below the hierarchy that has `controller`, or, for "", of the unified one.
std::optional<std::string> GroupOf(const std::string& controller) {
  std::ifstream groups("/proc/self/cgroup");
  for (std::string line; std::getline(groups, line);) {
    const size_t first = line.find(':');
    const size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    std::stringstream controllers(line.substr(first + 1, second - first - 1));
    for (std::string name; std::getline(controllers, name, ',');) {
      if (name == controller) return line.substr(second + 1);
    }
    if (controller.empty() && second == first + 1) return line.substr(second + 1);
  }
  return std::nullopt;
}

// The smallest quota of the group and of the groups above it, as "max PERIOD" or "QUOTA PERIOD".
std::optional<int> UnifiedQuota() {
  std::optional<std::string> group = GroupOf("");
  std::optional<int> least;
  for (; group; group = group->empty() || *group == "/"
                            ? std::nullopt
                            : std::optional(group->substr(0, group->rfind('/')))) {
    std::ifstream limit("/sys/fs/cgroup" + *group + "/cpu.max");
    std::string quota;
    double period = 0;
    if (!(limit >> quota >> period) || quota == "max") continue;
    const std::optional<int> processors = ProcessorsOfQuota(std::atof(quota.c_str()), period);
    if (processors) least = std::min(least.value_or(*processors), *processors);
  }
  return least;
}

// The same for the older hierarchy of the cpu controller; -1 is no quota.
std::optional<int> SeparateQuota() {
  const std::optional<std::string> group = GroupOf("cpu");
  if (!group) return std::nullopt;
  const std::string folder = "/sys/fs/cgroup/cpu" + (*group == "/" ? std::string() : *group);
  double quota = 0;
  double period = 0;
  std::ifstream(folder + "/cpu.cfs_quota_us") >> quota;
  std::ifstream(folder + "/cpu.cfs_period_us") >> period;
  return ProcessorsOfQuota(quota, period);
}

uint64_t MappedBytes() {
  uint64_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

int UsableProcessors() {
  int processors = AffineProcessors();
  for (const std::optional<int> quota : {UnifiedQuota(), SeparateQuota()}) {
    if (quota) processors = std::min(processors, *quota);
  }
  return processors;
}

bool HasAddressSpaceFor(uint64_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  const uint64_t mapped = MappedBytes();
  return mapped < limit.rlim_cur && limit.rlim_cur - mapped >= bytes;
}

}  // namespace pq
