#include "foundation/vlCrypter.h"

#include <charconv>
#include <random>

#include "platform/core/exception.h"

namespace pq::vlCrypter {
namespace {

uint8_t NextMask(uint8_t mask, uint8_t cipherByte) { return mask * 33 + cipherByte + 1; }

}  // namespace

std::optional<uint8_t> ParseHexByte(const Text& digits) {
  uint8_t byte = 0;
  const char* last = digits.Gbk().data() + digits.Size();
  const auto [end, error] = std::from_chars(digits.Gbk().data(), last, byte, 16);
  if (error != std::errc() || end != last) return std::nullopt;
  return byte;
}

TvlSimpleCrypter::TvlSimpleCrypter() { Key = "000000"_t; }

Text TvlSimpleCrypter::Encrypt(const Text& plainText) const {
  if (plainText.IsEmpty()) return {};
  uint8_t mask = std::random_device()() % 100;
  Text cipherText = Format("%.2X"_t, mask);
  for (const uint8_t byte : plainText.Gbk()) {
    const uint8_t cipherByte = byte ^ mask;
    cipherText += Format("%.2X"_t, cipherByte);
    mask = NextMask(mask, cipherByte);
  }
  return cipherText;
}

Text TvlSimpleCrypter::Decrypt(const Text& cipherText) const {
  if (cipherText.IsEmpty()) return {};
  const auto byteAt = [&](size_t position) {
    if (const auto byte = ParseHexByte(cipherText.Mid(position, 2))) return *byte;
    throw Exception("密文错误"_t);
  };
  uint8_t mask = byteAt(0);
  Text plainText;
  for (size_t position = 2; position + 1 < cipherText.Size(); position += 2) {
    const uint8_t cipherByte = byteAt(position);
    plainText += static_cast<char>(cipherByte ^ mask);
    mask = NextMask(mask, cipherByte);
  }
  return plainText;
}

void TvlCrypter::SetCryptAlgorithmType(TvlCryptAlgorithmType type) {
  if (std::exchange(type_, type) != type) algorithm_.reset();
}

TvlCryptAlgorithm& TvlCrypter::Algorithm() {
  if (!algorithm_) algorithm_ = std::make_unique<TvlSimpleCrypter>();
  return *algorithm_;
}

}  // namespace pq::vlCrypter
