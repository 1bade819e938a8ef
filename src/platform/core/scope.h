// Things that are undone when a scope ends, however it ends.
#pragma once

#include <utility>

namespace pq {

// Runs an action, which must not throw.
template <class Action>
class [[nodiscard]] OnExit {
 public:
  explicit OnExit(Action action) : action_(std::move(action)) {}
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;
  ~OnExit() { action_(); }

 private:
  Action action_;
};

// Gives a variable a value, and its former value back afterwards.
template <class T>
class [[nodiscard]] ScopedValue {
 public:
  template <class U>
  ScopedValue(T& variable, U&& value)
      : variable_(variable), former_(std::exchange(variable, std::forward<U>(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { variable_ = std::move(former_); }

 private:
  T& variable_;
  T former_;
};

}  // namespace pq
