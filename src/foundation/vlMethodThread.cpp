#include "foundation/vlMethodThread.h"

#include "platform/crash/crashReporter.h"
#include "platform/desktop/application.h"

namespace pq::vlClasses {

TvlExecuteMethodThread::TvlExecuteMethodThread(Start start, std::function<void()> method)
    : method_(std::move(method)) {
  if (start == Start::kAtOnce) Resume();
}

TvlExecuteMethodThread::~TvlExecuteMethodThread() {
  Terminate();
  if (thread_.joinable()) thread_.join();
  if (OnDone) crash::Guard([&] { OnDone(*this); });
}

void TvlExecuteMethodThread::Resume() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    desktop::MarkWorkerThread();
    crash::Guard([this] { Execute(); });
    finished_ = true;
    finished_.notify_all();
  });
}

void TvlExecuteMethodThread::Execute() {
  try {
    method_();
  } catch (const std::exception& error) {
    errorMessage_ = MessageOf(error);
    if (OnError) OnError(*this, errorMessage_);
  }
}

}  // namespace pq::vlClasses
