// Containers of objects that keep their address. None is guarded against other threads.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/exception.h"
#include "platform/variant/interfaces.h"

namespace pq::vlClasses {

// Implements an interface without counting references.
template <class Interface, class... Bases>
using TvlInterfacedObject = Uncounted<Interface, Bases...>;

// While OwnsObjects is true the list deletes its items.
template <class T>
class TvlObjectList {
 public:
  TvlObjectList() = default;
  TvlObjectList(const TvlObjectList&) = delete;
  TvlObjectList& operator=(const TvlObjectList&) = delete;
  ~TvlObjectList() { Clear(); }

  T& Add(T* object) { return *items_.emplace_back(object); }
  T& Add(std::unique_ptr<T> object) {
    items_.push_back(object.get());
    return *object.release();
  }
  // -1 when absent.
  int IndexOf(const T* object) const {
    const auto found = std::find(begin(), end(), object);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
  int Count() const { return static_cast<int>(items_.size()); }
  T& GetItem(int index) const { return *items_[CheckedIndex(index, items_.size())]; }
  void ClearObjects(bool freeObjects) {
    std::vector<T*> items = std::exchange(items_, {});
    if (!freeObjects) return;
    // An object that was added twice is still deleted once.
    std::sort(items.begin(), items.end(), std::less<>());
    std::for_each(items.begin(), std::unique(items.begin(), items.end()), std::default_delete<T>());
  }
  void Clear() { ClearObjects(OwnsObjects); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool OwnsObjects = true;

 private:
  std::vector<T*> items_;
};

template <class T>
class TvlObjectMap {
 public:
  explicit TvlObjectMap(bool ownsObjects = true) { objects_.OwnsObjects = ownsObjects; }

  // An object that loses its key to another lives until the map ends.
  void Put(const Text& key, T* object) { byKey_[key] = &objects_.Add(object); }
  void Put(const Text& key, std::unique_ptr<T> object) { Put(key, object.release()); }
  T* Find(const Text& key) const {
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : found->second;
  }

 private:
  TvlObjectList<T> objects_;
  std::map<Text, T*> byKey_;
};

// A descendant of Base, as a value.
template <class Base>
struct ClassRef {
  template <class Class>
  static ClassRef Of(const Text& className) {
    return {className, []() -> std::unique_ptr<Base> { return std::make_unique<Class>(); }};
  }

  Text className;
  std::unique_ptr<Base> (*create)() = nullptr;
};

template <class Base>
class TvlClassMap {
 public:
  // Throws when the name is taken.
  void RegisterClass(const Text& name, const ClassRef<Base>& added) {
    const auto [entry, isNew] = classes_.emplace(name, added);
    if (isNew) return;
    throw Exception(Format("%s“%s”已被“%s”注册"_t, added.className, name, entry->second.className));
  }
  const ClassRef<Base>* FindClass(const Text& name) const {
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : &found->second;
  }
  // The first of the class's names, in their order.
  std::optional<Text> FindName(const Text& className) const {
    for (const auto& [name, entry] : classes_) {
      if (entry.className == className) return name;
    }
    return std::nullopt;
  }

 private:
  std::map<Text, ClassRef<Base>> classes_;
};

// Owns nothing. Peek and Pop throw EListError when it is empty.
template <class T>
class TvlObjectStack {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  void Push(T& object) { items_.push_back(&object); }
  T& Peek() const { return *items_[CheckedIndex(Count() - 1, items_.size())]; }
  T& Pop() {
    T& top = Peek();
    items_.pop_back();
    return top;
  }

 private:
  std::vector<T*> items_;
};

}  // namespace pq::vlClasses
