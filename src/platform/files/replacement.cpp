#include "platform/files/replacement.h"

#include "platform/files/drafting.h"
#include "platform/files/files.h"
#include "platform/files/leftovers.h"

namespace pq::files {
namespace {

namespace fs = std::filesystem;

// Replacing through a link must change what it points to, and leave the link.
Path FollowLink(const Path& file) {
  std::error_code error;
  const Path target = fs::is_symlink(file, error) ? fs::canonical(file, error) : file;
  return error ? file : target;
}

Path HiddenNameBeside(const Path& file, const char* extension) {
  return file.parent_path() / ("." + OwnedName() + extension);
}

void Discard(const Path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

}  // namespace

Draft::Draft(const Path& file, ByteView content, Durability durability)
    : target_(FollowLink(Resolve(file))), name_(HiddenNameBeside(target_, ".part")) {
  // Drafts of a process that was killed would lie there for good.
  SweepLeftoversOnce(target_.parent_path(), ".", ".part");
  try {
    Saving(target_, [&] { Current().Write(name_, content, durability); });
  } catch (const EFileError&) {
    Discard(name_);
    throw;
  }
  KeepOwnerAndPermissions(target_, name_);
}

Draft::~Draft() { Discard(name_); }

void Draft::PutInPlace() {
  Saving(target_, [&] { Current().Rename(name_, target_); });
}

Replacement::Replacement(std::initializer_list<NewFile> newFiles, Durability durability)
    : Replacement() {
  for (const NewFile& next : newFiles) drafts_.emplace_back(next.file, next.content, durability);
  for (const Draft& draft : drafts_) SetAside(draft.Target());
  for (auto draft = drafts_.rbegin(); draft != drafts_.rend(); ++draft) {
    draft->PutInPlace();
    done_.push_back({draft->Name(), draft->Target()});
  }
}

Replacement::~Replacement() {
  try {
    for (; !done_.empty(); done_.pop_back()) Current().Rename(done_.back().to, done_.back().from);
  } catch (const EFileError&) {
    // Going on could mix old and new. The former files stay under their hidden names.
  }
}

void Replacement::Commit() {
  done_.clear();
  for (const Path& file : formerFiles_) Discard(file);
}

void Replacement::SetAside(const Path& file) {
  if (std::error_code ignored; !fs::is_regular_file(file, ignored)) return;
  const Path aside = HiddenNameBeside(file, ".old");
  Saving(file, [&] { Current().Rename(file, aside); });
  done_.push_back({file, aside});
  formerFiles_.push_back(aside);
}

}  // namespace pq::files
