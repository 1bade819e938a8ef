// Typed settings in a tree of keys, one file per hive. Nothing is cached; any thread or process may
// read and write at any time. Names ignore case.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/core/exception.h"

namespace pq::registry {

enum class Hive {
  kCurrentUser,   // In $XDG_CONFIG_HOME/pq/.
  kLocalMachine,  // In $PQ_MACHINE_CONFIG, else /etc/pq/.
};

using Value = std::variant<Text, int32_t>;

PQ_EXCEPTION(ERegistryException, Exception);

// Names a key, which need not exist. Reads never fail and never write; a change that cannot be
// stored throws ERegistryException.
class Key {
 public:
  // "\" separates the parts of `path`.
  Key(Hive hive, const Text& path);

  Key Subkey(const Text& name) const { return Key(hive_, path_ + '\\' + name); }

  bool Exists() const;
  // With all missing parents.
  void Create() const;
  // With all below it; a missing key is no failure.
  void Delete() const;

  // The empty name is the key's default value.
  std::optional<Value> Read(const Text& name) const;
  // A number reads as its digits.
  std::optional<Text> ReadText(const Text& name) const;
  // Whether a change could be stored, found without changing anything.
  bool CanChange() const;
  // Creates the key when it is missing.
  void Write(const Text& name, const Value& value) const;

 private:
  Hive hive_;
  Text path_;
};

}  // namespace pq::registry
