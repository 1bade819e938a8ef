#include "platform/files/drafting.h"

#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

namespace pq::files {

void KeepOwnerAndPermissions(const Path& of, const Path& replacement) {
  struct stat former {};
  if (stat(of.c_str(), &former) != 0) return;
  if (lchown(replacement.c_str(), former.st_uid, former.st_gid) != 0) {
    std::ignore = lchown(replacement.c_str(), geteuid(), former.st_gid);
  }
  chmod(replacement.c_str(), former.st_mode & ACCESSPERMS);
}

}  // namespace pq::files
