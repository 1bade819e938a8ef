// JavaScript values to and from the variants of the controls.
#pragma once

#include <duktape.h>

#include <deque>
#include <string>
#include <vector>

#include "pq/variant.h"

namespace container {

std::u16string ToUtf16(const std::string& utf8);
std::string ToUtf8(std::u16string_view utf16);

// Holds what the variants that it makes point to.
class VariantStore {
 public:
  // The value at `index` of the stack. A buffer becomes bytes, an array an array. Throws
  // std::runtime_error for any other object.
  pqVariant Read(duk_context* script, duk_idx_t index, int depth = 0);

 private:
  std::deque<std::u16string> texts_;
  std::deque<std::vector<pqVariant>> arrays_;
};

// The result of a control's member, which is a number, a text or nothing.
void PushResult(duk_context* script, const pqVariant& result);

}  // namespace container
