// The version block that each of our libraries carries in a section of its file.
#pragma once

#include <map>
#include <optional>

#include "platform/files/path.h"

namespace pq::version {

// Texts by name: "FileVersion", "ProductName", "Translation" and so on.
using Block = std::map<Text, Text, LessIgnoringCase>;

// Reads the file without loading it. Nothing when it is missing, damaged or without a block.
std::optional<Block> Read(const Path& file);

}  // namespace pq::version
