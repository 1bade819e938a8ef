#include "foundation/vlIni.h"

#include "platform/text/numbers.h"

namespace pq::vlIni {

TvlIni::TvlIni(const Text& key)
    : key_(registry::Hive::kCurrentUser, key.IsEmpty() ? "Software\\Merid\\Vorel"_t : key) {
  try {
    key_.Create();
  } catch (const registry::ERegistryException&) {
    // A service without a home folder must still print, with the defaults. Writes report it.
  }
}

Text TvlIni::ReadString(const Text& section, const Text& ident, const Text& fallback) const {
  return key_.Subkey(section).ReadText(ident).value_or(fallback);
}

void TvlIni::WriteString(const Text& section, const Text& ident, const Text& value) {
  key_.Subkey(section).Write(ident, value);
}

int32_t TvlIni::ReadInteger(const Text& section, const Text& ident, int32_t fallback) const {
  return ParseInt(ReadString(section, ident, {})).value_or(fallback);
}

void TvlIni::WriteInteger(const Text& section, const Text& ident, int32_t value) {
  key_.Subkey(section).Write(ident, value);
}

bool TvlIni::ReadBool(const Text& section, const Text& ident, bool fallback) const {
  return ReadInteger(section, ident, fallback) != 0;
}

void TvlIni::WriteBool(const Text& section, const Text& ident, bool value) {
  WriteString(section, ident, value ? "1"_t : "0"_t);
}

TvlIni& Ini() {
  static TvlIni* const ini = new TvlIni;
  return *ini;
}

}  // namespace pq::vlIni
