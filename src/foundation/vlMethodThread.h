#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/text/text.h"

namespace pq::vlClasses {

// Runs one method on a worker thread, where no box or window waits for the user. When the method
// draws, call desktop::EnsureApplication first.
class TvlExecuteMethodThread {
 public:
  enum class Start { kAtOnce, kSuspended };

  TvlExecuteMethodThread(Start start, std::function<void()> method);
  // Terminates, waits for the method and calls OnDone. Not to be run by the worker itself.
  ~TvlExecuteMethodThread();

  // Starts a suspended thread; set the callbacks before.
  void Resume();
  // Asks the method to end; it has to look at Terminated itself.
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // The method has ended, well or not.
  bool IsFinished() const { return finished_; }
  void WaitFor() const { finished_.wait(false); }
  // Empty unless the method threw. To be read once it has ended.
  const Text& ErrorMessage() const { return errorMessage_; }

  std::function<void(TvlExecuteMethodThread&)> OnDone;
  // Runs on the worker.
  std::function<void(TvlExecuteMethodThread&, const Text& message)> OnError;

 private:
  void Execute();

  std::function<void()> method_;
  Text errorMessage_;
  std::atomic<bool> terminated_ = false;
  std::atomic<bool> finished_ = false;
  std::thread thread_;
};

}  // namespace pq::vlClasses
