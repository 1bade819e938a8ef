// File names. They are paths, in the file system's UTF-8, from the moment they enter the system: an
// installation may lie in a folder whose name GBK cannot express.
#pragma once

#include <filesystem>

#include "platform/text/text.h"

namespace pq {

using Path = std::filesystem::path;

inline Path ToPath(const Text& name) { return name.ToUtf8(); }
// For messages and for names that are stored.
inline Text FromPath(const Path& path) { return Text::FromUtf8(path.native()); }
// Whether FromPath gives a text that names the same file.
inline bool IsGbkName(const Path& path) { return FromPath(path).ToUtf8() == path.native(); }

}  // namespace pq
