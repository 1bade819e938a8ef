// Replacing files in steps, for a change that takes more than one file. Failures throw EFileError.
#pragma once

#include <deque>
#include <vector>

#include "platform/files/fileSystem.h"

namespace pq::files {

// The new content of a file, written under a hidden name beside it. What still lies under that name
// goes away with the object.
class Draft {
 public:
  Draft(const Path& file, ByteView content, Durability durability);
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;
  ~Draft();

  const Path& Name() const { return name_; }
  // The file as it is spelled on disk, or what it links to.
  const Path& Target() const { return target_; }
  void PutInPlace();

 private:
  const Path target_;
  const Path name_;
};

// Replaces files that belong together, and brings the former ones back unless it is committed; that
// takes no free space. The first file is missing while the others change, so not even a crash
// leaves a whole set of which a part is old and a part new.
class [[nodiscard]] Replacement {
 public:
  struct NewFile {
    Path file;
    ByteView content;
  };

  Replacement(std::initializer_list<NewFile> newFiles, Durability durability);
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();

  void Commit();

 private:
  struct Renaming {
    Path from;
    Path to;
  };

  // Once this has run, the destructor follows a failure of the other constructor.
  Replacement() = default;
  void SetAside(const Path& file);

  std::deque<Draft> drafts_;
  std::vector<Path> formerFiles_;
  std::vector<Renaming> done_;
};

}  // namespace pq::files
