// What it takes to implement and to hold the interfaces of include/pq/.
#pragma once

#include <atomic>
#include <utility>

#include "platform/core/exception.h"
#include "platform/text/text.h"
#include "pq/unknown.h"

namespace pq {

inline Text FromShortString(const ShortString& text) {
  return Text::FromGbk({text.bytes, text.length});
}

// Cut to the whole characters that fit.
inline ShortString ToShortString(const Text& text) {
  ShortString result{};
  result.length = text.Truncated(sizeof result.bytes).Gbk().copy(result.bytes, sizeof result.bytes);
  return result;
}

// A null pointer reads as an empty text.
inline Text FromHostText(const char* gbk) { return Text::FromGbk(gbk ? gbk : ""); }
inline Text FromHostText(const char16_t* utf16) { return Text::FromUtf16(utf16 ? utf16 : u""); }
// For a text that names a file or a folder, or holds such a name: GBK must express it exactly, or
// "?" in place of a character would name another. Throws then.
Text FromHostName(const char16_t* utf16);
// What FromHostName throws for `name`, as GBK gives it.
Exception NotGbkName(const Text& name);

// Answers queries for `Interface`, for the `Bases` that it extends and for IInterface.
template <class Interface, class... Bases>
class Queryable : public Interface {
 public:
  Status QueryInterface(const Guid& id, void** object) override {
    if (object == nullptr) return kNullPointer;
    const bool known = id == IInterface::kId || id == Interface::kId || (... || (id == Bases::kId));
    *object = known ? static_cast<Interface*>(this) : nullptr;
    if (known) this->AddRef();
    return known ? kOk : kNoInterface;
  }

 protected:
  ~Queryable() = default;
};

// An object that lives as long as its owner, whatever references there are.
template <class Interface, class... Bases>
class Uncounted : public Queryable<Interface, Bases...> {
 public:
  int32_t AddRef() final { return -1; }
  int32_t Release() final { return -1; }

 protected:
  ~Uncounted() = default;
};

// An object that lives as long as its last reference, and is born with one. See MakeRef.
template <class Interface, class... Bases>
class Counted : public Queryable<Interface, Bases...> {
 public:
  int32_t AddRef() final { return ++references_; }
  int32_t Release() final {
    const int32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Its slots follow those of the interface, which keep their numbers.
  virtual ~Counted() = default;

 private:
  std::atomic<int32_t> references_ = 1;
};

// Holds one reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  // Takes a reference of its own.
  explicit Ref(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(other.Detach()) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_) object_->Release();
  }

  // Takes over the caller's reference.
  static Ref Adopt(T* object) {
    Ref result;
    result.object_ = object;
    return result;
  }
  // Hands the reference over to the caller.
  T* Detach() { return std::exchange(object_, nullptr); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

template <class T, class... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace pq
