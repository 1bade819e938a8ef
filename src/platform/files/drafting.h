// What the ways of replacing a file share. Only for the files folder itself.
#pragma once

#include "platform/files/fileSystem.h"

namespace pq::files {

// As far as this user may. Those who shared the file could otherwise write it no more.
void KeepOwnerAndPermissions(const Path& of, const Path& replacement);

// The user knows the file, and not the hidden names under which it is prepared.
void Saving(const Path& file, auto&& step) {
  try {
    step();
  } catch (const EFileError& error) {
    throw EFileError("保存文件"_t, file, error.Code());
  }
}

}  // namespace pq::files
