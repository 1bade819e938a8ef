/*
 * Moves values between the borrowed pqVariant of a host and the owning Variant. CopyOf descends
 * through references and arrays and copies what they point to, so the result no longer depends on
 * the host's memory. Lend goes the other way, building a view whose pointers lead into storage
 * held by the LentVariant. Names from a host get a stricter conversion than other text.
 */
#include "platform/variant/variant.h"

#include "platform/core/exception.h"
#include "platform/text/numbers.h"
#include "platform/variant/interfaces.h"

namespace pq {
namespace {

static_assert(sizeof(pqVariant) == 16);

// The outermost value has depth 0, so 16 levels below it pass and the next throws. References
// count as levels too, which stops one that leads back to itself.
constexpr int kMaxNesting = 16;

// A null pointer is accepted with a count of zero, as for an empty text or array.
template <class T>
const T* Content(const T* pointer, size_t count) {
  if (pointer == nullptr && count > 0) throw EConvertError("变体数据的指针为空"_t);
  return pointer;
}

Variant Copy(const pqVariant& source, int depth) {
  if (depth > kMaxNesting) throw EConvertError("变体数据嵌套太深"_t);
  const auto& value = source.value;
  switch (source.type) {
    case pqvEmpty:
      return {};
    case pqvNull:
      return Variant::Null{};
    case pqvInteger:
      return value.integer;
    case pqvInt64:
      return value.int64;
    case pqvDouble:
      return value.real;
    case pqvBoolean:
      // A host in another language may write any byte but zero for true.
      return *reinterpret_cast<const unsigned char*>(&value.boolean) != 0;
    case pqvWideText:
      return Text::FromUtf16({Content(value.text, source.count), source.count});
    case pqvBytes:
      return Variant::Blob{Bytes(
          ByteView(Content(static_cast<const char*>(value.bytes), source.count), source.count))};
    case pqvReference:
      // A reference leads to exactly one value, so `count` is not consulted and a null pointer
      // throws.
      return Copy(*Content(value.items, 1), depth + 1);
    case pqvArray: {
      Variant::Array array{.lowBound = source.lowBound};
      for (const pqVariant& item : std::span(Content(value.items, source.count), source.count)) {
        array.items.push_back(Copy(item, depth + 1));
      }
      return array;
    }
  }
  throw EConvertError(Format("不支持的变体类型 %x"_t, source.type));
}

}  // namespace

Variant Variant::CopyOf(const pqVariant& borrowed) { return Copy(borrowed, 0); }

// The value decides the integer type, not its source: 2147483647 gives pqvInteger, 2147483648
// gives pqvInt64, and a small number copied from a pqvInt64 reports pqvInteger.
pqVariantType Variant::Type() const {
  if (const auto* integer = As<int64_t>()) {
    return std::in_range<int32_t>(*integer) ? pqvInteger : pqvInt64;
  }
  if (As<bool>()) return pqvBoolean;
  if (As<double>()) return pqvDouble;
  if (As<Text>()) return pqvWideText;
  if (As<Blob>()) return pqvBytes;
  if (As<Array>()) return pqvArray;
  return As<Null>() ? pqvNull : pqvEmpty;
}

// Leaves a moved-from text behind, so the variant's content should not be read afterwards.
Text Variant::ToText() && {
  if (auto* text = std::get_if<Text>(&value_)) return std::move(*text);
  return std::as_const(*this).ToText();
}

Text Variant::ToText() const& {
  if (const auto* text = As<Text>()) return *text;
  if (const auto* integer = As<int64_t>()) return IntText(*integer);
  if (const auto* real = As<double>()) return FloatText(*real);
  if (const auto* boolean = As<bool>()) return *boolean ? "True"_t : "False"_t;
  if (const auto* blob = As<Blob>()) return Text::FromGbk(blob->bytes);
  if (As<Array>()) throw EConvertError("数组不能转为文本"_t);
  return {};
}

// Text and arrays are placed in deques because adding to one leaves earlier elements where they
// are; in a vector, growth would move short strings and break pointers already lent. Blobs are not
// copied: the view points into `value`, which must outlive it.
pqVariant LentVariant::Lend(const Variant& value) {
  pqVariant view{.type = static_cast<uint16_t>(value.Type())};
  if (view.type == pqvInteger) {
    view.value.integer = *value.As<int64_t>();
  } else if (const auto* integer = value.As<int64_t>()) {
    view.value.int64 = *integer;
  } else if (const auto* boolean = value.As<bool>()) {
    view.value.boolean = *boolean;
  } else if (const auto* real = value.As<double>()) {
    view.value.real = *real;
  } else if (const auto* text = value.As<Text>()) {
    view.value.text = texts_.emplace_back(text->ToUtf16()).c_str();
    view.count = texts_.back().size();
  } else if (const auto* blob = value.As<Variant::Blob>()) {
    view.value.bytes = blob->bytes.data();
    view.count = blob->bytes.size();
  } else if (const auto* array = value.As<Variant::Array>()) {
    std::vector<pqVariant>& items = arrays_.emplace_back();
    for (const Variant& item : array->items) items.push_back(Lend(item));
    // Taken only after the loop, since push_back may move the items.
    view.value.items = items.data();
    view.count = items.size();
    view.lowBound = array->lowBound;
  }
  return view;
}

Text FromHostName(const char16_t* utf16) {
  const std::u16string_view given = utf16 ? utf16 : u"";
  Text name = Text::FromUtf16(given);
  // A character replaced by "?" does not survive the way back, so the texts differ. A "?" that was
  // in the name from the start passes.
  if (name.ToUtf16() != given) throw NotGbkName(name);
  return name;
}

Exception NotGbkName(const Text& name) {
  return Exception(Format("文件名“%s”中有GBK无法表示的字符（显示为“?”），请换一个名称"_t, name));
}

}  // namespace pq
