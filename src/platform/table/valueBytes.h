// The bytes of a value, as a table holds them and as the binary packet carries them.
#pragma once

#include <bit>
#include <cstring>
#include <optional>

#include "platform/table/field.h"

namespace pq::table {

static_assert(std::endian::native == std::endian::little, "Packets are little-endian");
static_assert(sizeof(DateTime) == 8 && sizeof(bool) == 1);

// A view into `value`; nothing for null.
inline std::optional<ByteView> BytesOf(const Value& value) {
  return std::visit(
      []<class T>(const T& content) -> std::optional<ByteView> {
        if constexpr (std::is_same_v<T, Null>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, Text>) {
          return content.Gbk();
        } else {
          return ByteView(reinterpret_cast<const char*>(&content), sizeof content);
        }
      },
      value);
}

// How many bytes each value of this kind has; nothing where that varies.
inline std::optional<size_t> FixedSize(Kind kind) {
  if (kind == Kind::kText || kind == Kind::kBinary) return std::nullopt;
  return kind == Kind::kBoolean ? 1 : 8;
}

// `bytes` must have the size that the kind demands.
inline Value ValueOf(ByteView bytes, Kind kind) {
  if (!FixedSize(kind)) return Text::FromGbk(bytes);
  if (kind == Kind::kBoolean) return bytes[0] != 0;
  int64_t bits = 0;
  std::memcpy(&bits, bytes.data(), sizeof bits);
  if (kind == Kind::kFloat) return std::bit_cast<double>(bits);
  if (kind == Kind::kDateTime) return DateTime(std::chrono::milliseconds(bits));
  return bits;
}

}  // namespace pq::table
