// The 16-byte value that carries data packets, wide texts and arrays. Usable from C and C++.
//
// A variant never owns what it points to. As an argument it is borrowed for the call: the callee
// copies what it keeps. As a result it points into the object that gave it, and stays valid until
// the same method is called again or the object is released.
#pragma once

#include <stdbool.h>
#include <stdint.h>
#include <uchar.h>

enum pqVariantType {
  pqvEmpty = 0,
  pqvNull = 1,
  pqvInteger = 3,         // value.integer
  pqvDouble = 5,          // value.real
  pqvWideText = 8,        // value.text: `count` UTF-16 units
  pqvBoolean = 11,        // value.boolean
  pqvInt64 = 20,          // value.int64
  pqvArray = 0x200C,      // value.items: `count` variants, numbered from `lowBound`
  pqvBytes = 0x2011,      // value.bytes: `count` bytes, such as a data packet
  pqvReference = 0x400C,  // value.items: one variant
};

typedef struct pqVariant {
  uint16_t type;  // a pqVariantType
  int16_t lowBound;
  uint32_t count;
  union {
    int64_t int64;
    int32_t integer;
    double real;
    bool boolean;
    const char16_t* text;
    const void* bytes;
    const struct pqVariant* items;
  } value;
} pqVariant;
