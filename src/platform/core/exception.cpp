#include "platform/core/exception.h"

#include <new>
#include <system_error>

namespace pq {

void Exception::SetMessage(Text message) {
  message_ = std::move(message);
  utf8_ = message_.ToUtf8();
}

Text MessageOf(const std::exception& error) {
  if (const auto* ours = dynamic_cast<const Error*>(&error)) {
    return Text::FromGbk(ours->GbkMessage());
  }
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "内存不足"_t;
  return Text::FromUtf8(error.what());
}

Text ClassNameOf(const std::exception& error) {
  const auto* ours = dynamic_cast<const Error*>(&error);
  return Text::FromGbk(ours ? ours->ClassName() : "Exception");
}

Text SystemErrorText(int code) { return Text::FromUtf8(std::generic_category().message(code)); }

void FailAssertion(const char* file, int line) {
  const Text path = Text::FromUtf8(file);
  throw EAssertionFailed(
      Format("Assertion failure (%s, line %d)"_t, path.Mid(path.FindLastOf("/") + 1), line));
}

size_t CheckedIndex(std::ptrdiff_t index, size_t count) {
  if (index < 0 || static_cast<size_t>(index) >= count) {
    throw EListError(Format("列表索引 %d 超出范围"_t, index));
  }
  return index;
}

}  // namespace pq
