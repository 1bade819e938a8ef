/*
 * Converts between values on Duktape's stack and pqVariant. A variant from Read only points to its
 * text, bytes or items, which lie in the store or in the script's own buffer, so it is good only
 * while both live. PushResult goes the other way and leaves a copy on the stack.
 */
#include "container/scriptValues.h"

#include <QString>
#include <cmath>
#include <stdexcept>

namespace container {
namespace {

// The outermost array is read at depth 0, so eight levels pass and a ninth throws. This also ends
// the recursion for an array that contains itself.
constexpr int kMaxNesting = 8;

pqVariant NumberVariant(double number) {
  pqVariant variant{};
  // 3.0 becomes the integer 3, while 2.5 stays a double. NaN fails the first test and infinity the
  // second, so both stay doubles, as does -2147483648, whose absolute value exceeds INT32_MAX.
  if (number == std::trunc(number) && std::abs(number) <= INT32_MAX) {
    variant.type = pqvInteger;
    variant.value.integer = static_cast<int32_t>(number);
  } else {
    variant.type = pqvDouble;
    variant.value.real = number;
  }
  return variant;
}

}  // namespace

std::u16string ToUtf16(const std::string& utf8) {
  return QString::fromStdString(utf8).toStdU16String();
}

std::string ToUtf8(std::u16string_view utf16) {
  return QString::fromUtf16(utf16.data(), std::ssize(utf16)).toStdString();
}

pqVariant VariantStore::Read(duk_context* script, duk_idx_t index, int depth) {
  if (duk_is_number(script, index)) return NumberVariant(duk_get_number(script, index));

  pqVariant variant{};
  if (duk_is_null_or_undefined(script, index)) {
    variant.type = duk_is_null(script, index) ? pqvNull : pqvEmpty;
  } else if (duk_is_boolean(script, index)) {
    variant.type = pqvBoolean;
    variant.value.boolean = duk_get_boolean(script, index);
  } else if (duk_is_string(script, index)) {
    // Growing a deque at its end does not move its elements, so pointers handed out earlier stay
    // good.
    const std::u16string& text = texts_.emplace_back(ToUtf16(duk_get_string(script, index)));
    variant.type = pqvWideText;
    variant.count = text.size();
    variant.value.text = text.data();
  } else if (duk_is_buffer_data(script, index)) {
    duk_size_t size = 0;
    variant.type = pqvBytes;
    variant.value.bytes = duk_get_buffer_data(script, index, &size);
    variant.count = size;
  } else if (duk_is_array(script, index) && depth < kMaxNesting) {
    std::vector<pqVariant>& items = arrays_.emplace_back();
    for (duk_size_t item = 0; item < duk_get_length(script, index); ++item) {
      duk_get_prop_index(script, index, item);
      items.push_back(Read(script, -1, depth + 1));
      // Restores the stack, so that a relative index such as -1 names the array again in the next
      // round.
      duk_pop(script);
    }
    variant.type = pqvArray;
    variant.count = items.size();
    // Taken only after the loop, because push_back may move the items.
    variant.value.items = items.data();
  } else {
    throw std::runtime_error("a control cannot take this kind of value");
  }
  return variant;
}

void PushResult(duk_context* script, const pqVariant& result) {
  if (result.type == pqvInteger) {
    duk_push_int(script, result.value.integer);
  } else if (result.type == pqvWideText) {
    duk_push_string(script, ToUtf8({result.value.text, result.count}).c_str());
  } else {
    duk_push_undefined(script);
  }
}

}  // namespace container
