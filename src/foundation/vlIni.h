// The user's own settings, in the registry. Safe on any thread.
#pragma once

#include "foundation/vlCrypter.h"
#include "platform/registry/registry.h"

namespace pq::vlIni {

// A section is a subkey, an identifier a value. Writes throw registry::ERegistryException.
class TvlIni {
 public:
  // Creates the key when it is missing; an empty one means the system's own.
  explicit TvlIni(const Text& key = {});

  Text ReadString(const Text& section, const Text& ident, const Text& fallback) const;
  void WriteString(const Text& section, const Text& ident, const Text& value);
  int32_t ReadInteger(const Text& section, const Text& ident, int32_t fallback) const;
  void WriteInteger(const Text& section, const Text& ident, int32_t value);
  bool ReadBool(const Text& section, const Text& ident, bool fallback) const;
  void WriteBool(const Text& section, const Text& ident, bool value);

  vlCrypter::TvlCrypter Crypter;

 private:
  registry::Key key_;
};

TvlIni& Ini();

// The section that holds all of the system's values.
inline const Text& ReportSection() { return "Report"_t; }

}  // namespace pq::vlIni
