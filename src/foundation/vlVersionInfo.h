// The version block of a library file.
#pragma once

#include <array>

#include "platform/version/version.h"

namespace pq::vlVersionInfo {

using VersionNumbers = std::array<int, 4>;

class TvlVersionInfo {
 public:
  // An empty name means this library. Throws when the block's "FileVersion" is malformed.
  explicit TvlVersionInfo(const Path& file = {});

  // "FileVersion", "InternalName" (the date of release) and so on; "N/A" without a block.
  Text GetValue(const Text& key) const;
  // 0 "CompanyName", 1 "FileDescription", 2 "FileVersion", 3 "InternalName", 4 "LegalCopyright",
  // 5 "LegalTrademarks", 6 "OriginalFilename", 7 "ProductName", 8 "ProductVersion", 9 "Comments".
  // Empty without a block.
  Text GetValueByIndex(int index) const;

  bool HasInfo = false;
  Text Translation;  // Language and code page, as eight hexadecimal digits.
  VersionNumbers FileVersion{};

 private:
  version::Block block_;
};

Text GetFileVersion(const Path& file = {});
// Throws unless there are four parts; a part that is no number is 0.
VersionNumbers ParseVersion(const Text& text);

}  // namespace pq::vlVersionInfo
