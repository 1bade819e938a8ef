// The bounded hand-off between two threads of a pipeline.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace pq::pipeline {

// Items that one thread, the giver, hands to another, the taker, in order. The giver waits while
// two items wait, so that memory does not grow with their number. What the taker is done with goes
// back to the giver, to be freed on its own thread: a thread that frees the memory of another waits
// for that thread's heap while it is busy. One giver and one taker; any thread may stop or fail it.
template <class T>
class HandOff {
 public:
  // How many items may wait before the giver waits.
  static constexpr size_t kCapacity = 2;

  HandOff() = default;
  HandOff(const HandOff&) = delete;
  HandOff& operator=(const HandOff&) = delete;

  // Waits for room, and frees here what came back. Throws the failure, if there is one. False, and
  // `item` dropped, once the hand-off has stopped.
  bool Give(T item) {
    std::vector<T> spent;  // Freed once the lock is given up.
    std::unique_lock lock(mutex_);
    spent = std::exchange(spent_, {});
    changed_.wait(lock, [&] { return waiting_.size() < kCapacity || failure_ || isStopped_; });
    if (failure_) std::rethrow_exception(failure_);
    if (isStopped_) return false;
    waiting_.push_back(std::move(item));
    changed_.notify_all();
    return true;
  }

  // The next item; nothing once the hand-off has finished and all has been taken, has stopped or
  // has failed.
  std::optional<T> Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !waiting_.empty() || isFinished_ || failure_ || isStopped_; });
    if (failure_ || isStopped_ || waiting_.empty()) return std::nullopt;
    T item = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();
    return item;
  }

  // From the taker: `item` goes back to the giver.
  void GiveBack(T item) {
    const std::lock_guard lock(mutex_);
    spent_.push_back(std::move(item));
  }

  // From the giver: nothing more comes. The taker takes what waits.
  void Finish() {
    const std::lock_guard lock(mutex_);
    isFinished_ = true;
    changed_.notify_all();
  }

  // What waits is dropped by the giver, and both sides return at once.
  void Stop() {
    const std::lock_guard lock(mutex_);
    isStopped_ = true;
    changed_.notify_all();
  }

  // Keeps the first failure, for the giver; both sides return at once. Allocates nothing, so that
  // it may follow a failure to allocate.
  void Fail(std::exception_ptr failure) {
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::move(failure);
    changed_.notify_all();
  }

  // Finish was called, and nothing stopped or failed the hand-off.
  bool IsFinished() const {
    const std::lock_guard lock(mutex_);
    return isFinished_ && !isStopped_ && !failure_;
  }

  // How many items wait for the taker now; the taker may take one at any moment.
  size_t WaitingCount() const {
    const std::lock_guard lock(mutex_);
    return waiting_.size();
  }

  std::exception_ptr Failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
  }

  // From the giver, once the taker has ended: frees what waits and what came back.
  void Clear() {
    std::deque<T> waiting;
    std::vector<T> spent;
    const std::lock_guard lock(mutex_);
    waiting.swap(waiting_);
    spent.swap(spent_);
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by the mutex.
  std::deque<T> waiting_;
  std::vector<T> spent_;
  bool isFinished_ = false;
  bool isStopped_ = false;
  std::exception_ptr failure_;
};

}  // namespace pq::pipeline
