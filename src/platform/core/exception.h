// How failures travel: as exceptions whose message is meant for the user.
#pragma once

#include "platform/text/format.h"
#include "platform/text/text.h"
#include "pq/error.h"

namespace pq {

class Exception : public Error {
 public:
  explicit Exception(Text message) { SetMessage(std::move(message)); }

  const Text& Message() const { return message_; }
  void SetMessage(Text message);

  const char* what() const noexcept override { return utf8_.c_str(); }
  const char* GbkMessage() const noexcept override { return message_.Gbk().c_str(); }
  const char* ClassName() const noexcept override { return "Exception"; }

 private:
  Text message_;
  std::string utf8_;
};

// Declares a kind of exception that adds nothing but its name.
#define PQ_EXCEPTION(Name, Base)                                      \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  }

// A text or variant is not the number or date that it should be.
PQ_EXCEPTION(EConvertError, Exception);
// An index lies outside its list.
PQ_EXCEPTION(EListError, Exception);
// The caller broke a contract. Thrown rather than fatal, because the host must live on. Where an
// internal check failed, the user reads that the operation failed, and only the logs read where.
class EAssertionFailed : public Exception {
 public:
  using Exception::Exception;
  EAssertionFailed(Text message, Text where)
      : Exception(std::move(message)), where_(std::move(where)) {}

  const Text& Where() const { return where_; }
  const char* ClassName() const noexcept override { return "EAssertionFailed"; }

 private:
  Text where_;
};

// Abandons an operation about which the user has already been told: neither shown nor logged.
class EAbort : public Exception {
 public:
  EAbort() : Exception("操作已中止"_t) {}
  const char* ClassName() const noexcept override { return "EAbort"; }
};

// For any exception, ours or the standard library's.
Text MessageOf(const std::exception& error);
// What the logs hold beside the message: where an internal check failed. Mostly empty.
Text DetailOf(const std::exception& error);
Text ClassNameOf(const std::exception& error);

// The words for an errno value: Chinese for the common causes, the system's own for the others.
Text SystemErrorText(int code);

[[noreturn]] void FailAssertion(const char* file, int line);
inline void Assert(bool condition, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE()) {
  if (!condition) FailAssertion(file, line);
}

[[noreturn]] void FailListIndex(std::ptrdiff_t index);
// `index` as a position in a list of `count` items; throws EListError when it is none. Inline,
// because tables and lines check every index that they are given.
inline size_t CheckedIndex(std::ptrdiff_t index, size_t count) {
  if (index < 0 || static_cast<size_t>(index) >= count) FailListIndex(index);
  return static_cast<size_t>(index);
}

// Runs `action`. Its failure comes back as a `Failure` whose message begins with `prefix`.
template <class Failure = Exception>
decltype(auto) WithErrorPrefix(const Text& prefix, auto&& action) {
  try {
    return action();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& cause) {
    throw Failure(prefix + MessageOf(cause));
  }
}

}  // namespace pq
