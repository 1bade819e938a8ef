/*
 * Turns a printer's state into one line for the user: a name for its status, followed by the
 * number of queued jobs if there are any. The name comes from a table, or from the queue when the
 * table does not have the status.
 */
#include "printing/statusText.h"

namespace pq::pqPrinters {
namespace {

using enum spooler::PrinterStatus;

// Statuses are compared for equality, not as combined flags, so the order of the entries does not
// matter.
constexpr std::pair<spooler::PrinterStatus, const char*> kStatusNames[] = {
    {kPaused, "暂停"},
    {kError, "错误"},
    {kPendingDeletion, "Pending Deletion"},
    {kPaperJam, "纸张堵塞"},
    {kPaperOut, "缺纸"},
    {kManualFeed, "手动进纸"},
    {kPaperProblem, "纸张有问题"},
    {kOffline, "没有联机"},
    {kIoActive, "IO Active"},
    {kBusy, "打印机忙"},
    {kPrinting, "正在打印"},
    {kOutputBinFull, "出纸盒满"},
    {kNotAvailable, "不可用"},
    {kWaiting, "等待"},
    {kProcessing, "正在处理"},
    {kInitializing, "正在初始化"},
    {kWarmingUp, "正在预热"},
    {kTonerLow, "Toner Low"},
    {kNoToner, "No Toner"},
    {kPagePunt, "出纸"},
    {kUserIntervention, "用户干涉"},
    {kOutOfMemory, "打印机内存满"},
    {kDoorOpen, "Door Open"},
};

Text StatusName(const spooler::PrinterState& state) {
  for (const auto& [status, name] : kStatusNames) {
    if (status == state.status) return Text::FromUtf8(name);
  }
  // A status without a name of its own is told from the queue: printing if jobs wait, otherwise
  // idle.
  return state.queuedJobs > 0 ? "打印"_t : "空闲"_t;
}

}  // namespace

Text StatusText(const spooler::PrinterState& state) {
  if (state.queuedJobs == 0) return StatusName(state);
  // A paused printer with 3 jobs gives "暂停:有3篇文档正在等待打印".
  return StatusName(state) + Format(":有%d篇文档正在等待打印"_t, state.queuedJobs);
}

}  // namespace pq::pqPrinters
