// Scrambles texts against a casual glance. It protects no secret.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/text/text.h"

namespace pq::vlCrypter {

class TvlCryptAlgorithm {
 public:
  virtual ~TvlCryptAlgorithm() = default;

  virtual Text Decrypt(const Text& cipherText) const = 0;
  virtual Text Encrypt(const Text& plainText) const = 0;

  Text Key;
};

// Pairs of hexadecimal digits: a random seed, then one for each byte. The key plays no part.
class TvlSimpleCrypter : public TvlCryptAlgorithm {
 public:
  TvlSimpleCrypter();

  Text Decrypt(const Text& cipherText) const override;
  Text Encrypt(const Text& plainText) const override;
};

enum class TvlCryptAlgorithmType { kSimpleCrypter };

class TvlCrypter {
 public:
  const Text& Key() { return Algorithm().Key; }
  void SetKey(const Text& key) { Algorithm().Key = key; }
  TvlCryptAlgorithmType CryptAlgorithmType() const { return type_; }
  void SetCryptAlgorithmType(TvlCryptAlgorithmType type);

  TvlCryptAlgorithm& Algorithm();

 private:
  TvlCryptAlgorithmType type_ = TvlCryptAlgorithmType::kSimpleCrypter;
  std::unique_ptr<TvlCryptAlgorithm> algorithm_;
};

// The byte that two hexadecimal digits stand for; nothing for any other text.
std::optional<uint8_t> ParseHexByte(const Text& digits);

}  // namespace pq::vlCrypter
