// What all interfaces of both libraries have in common.
//
// An interface is a pure virtual class whose declaration order is its slot order: the object's
// first word points to a table of functions, each taking the object as its first argument, so C
// and ctypes can call by slot. A reference argument is a pointer there; bool is one byte.
#pragma once

#include <cstdint>

namespace pq {

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// Zero or positive for success, negative for failure.
using Status = int32_t;
inline constexpr Status kOk = 0;
inline constexpr Status kNoInterface = static_cast<Status>(0x80004002);
inline constexpr Status kNullPointer = static_cast<Status>(0x80004003);

// A GBK text of at most 255 bytes, not zero-terminated.
struct ShortString {
  uint8_t length;
  char bytes[255];
};

// Slots 0 to 2 of every interface.
class IInterface {
 public:
  static constexpr Guid kId{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  // On success `*object` holds a new reference to the interface `id`; otherwise null.
  virtual Status QueryInterface(const Guid& id, void** object) = 0;
  // Both return the new count, or -1 for an object whose life no count decides.
  virtual int32_t AddRef() = 0;
  virtual int32_t Release() = 0;

 protected:
  ~IInterface() = default;
};

}  // namespace pq
