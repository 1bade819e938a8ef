// Choosing and checking the printer, and its jobs. The paper is in printerPaper.cpp.
#include "printing/printer.h"

#include "base/pqProgressor.h"
#include "foundation/vlUtils.h"
#include "printing/printJob.h"

namespace pq::pqPrinters {

TpqPrinter::TpqPrinter(std::shared_ptr<TpqPrinterList> list) : list_(std::move(list)) {}

// Defined here because the unique_ptr members need the complete PrintJob to delete it, and the
// header only declares that class.
TpqPrinter::~TpqPrinter() = default;

int TpqPrinter::PrinterIndex() const {
  const std::lock_guard lock(mutex_);
  return printerIndex_;
}

// The list loads an entry's capabilities on first access, so this call may wait for the spooler.
TpqPrinterInfo& TpqPrinter::PrinterInfo() const { return list_->Items(PrinterIndex()); }
Text TpqPrinter::PrinterName() const { return list_->Name(PrinterIndex()); }
Text TpqPrinter::DeviceName() const { return PrinterInfo().Device(); }

// Null for the virtual printer. For a printer whose capabilities could not be loaded, the stored
// failure is thrown again with the device's name in front.
const spooler::Capabilities* TpqPrinter::Device() const {
  const TpqPrinterInfo& info = PrinterInfo();
  try {
    return info.Capabilities();
  } catch (const spooler::ESpoolerError& error) {
    throw spooler::ESpoolerError(
        Format("“%s”打印机“%s”方法调用失败：%s"_t, info.Device(), "CreateIC"_t, error.Message()));
  }
}

void TpqPrinter::SetPrinterIndex(int index) {
  if (index < 0 || index == PrinterIndex() || Printing()) return;
  const pqProgressor::TpqProgressor progress("正在切换打印机"_t, 0);
  SwitchTo(index);
}

void TpqPrinter::SwitchTo(int index) {
  // Fetched before the lock is taken, because loading a printer for the first time can be slow and
  // other threads may need mutex_ meanwhile.
  const TpqPrinterInfo& next = list_->Items(index);
  const std::lock_guard lock(mutex_);
  // Asked again under the lock, since another thread may have begun a job after SetPrinterIndex
  // looked.
  if (job_) return;
  // Has to be worked out before printerIndex_ changes. Index 0 and the default printer's own index
  // lead to the same entry, so moving between them keeps the paper and the options.
  const bool sameDevice = &next == &PrinterInfo();
  printerIndex_ = index;
  if (sameDevice) return;

  options_.clear();
  paperWasSet_ = false;
  // An id that the new printer lacks gives its last paper, the user-defined one. If that has no
  // size, paperId_ stays as it is. Otherwise the first paper of the same size wins, whose id may
  // differ from the old one.
  const TPaperInfo paper = next.Paper(next.IndexOfPaper(paperId_));
  if (paper.Width >= 1 && paper.Height >= 1) {
    const std::optional<int> match = next.IndexOfPaperSize(paper.Width, paper.Height);
    paperId_ = match ? next.PaperID(*match) : kUserPaperId;
  }
}

bool TpqPrinter::SelectPrinter(int index) {
  if (index == PrinterIndex()) return false;
  try {
    SetPrinterIndex(index);
  } catch (const std::exception&) {
    vlUtils::ShowMessageBox("错误"_t, "所选打印机错误"_t, {.icon = vlUtils::Icon::kError});
    return false;
  }
  const std::lock_guard lock(mutex_);
  // SetPrinterIndex returns silently for a negative index or during a job, so only this comparison
  // tells whether the switch took place.
  if (index != printerIndex_) return false;
  paperId_ = -1;
  paperWasSet_ = false;
  return true;
}

std::optional<Text> TpqPrinter::ReasonNotToPrint() const {
  using spooler::PrinterStatus;
  // Comes before any question about a single printer. An empty list means either that nothing is
  // installed or that the service was silent, and the user is told which.
  if (list_->NoPrinterInstalled()) {
    if (!list_->ServiceAnswered())
      return "打印服务没有响应，请检查打印服务是否已启动，然后再打印"_t;
    return "没有安装打印机，请添加后再打印"_t;
  }
  const TpqPrinterInfo& info = PrinterInfo();
  if (info.IsVirtual()) return std::nullopt;
  try {
    const PrinterStatus status = spooler::Current().StateOf(info.SpoolerName()).status;
    if (status == PrinterStatus::kOffline || status == PrinterStatus::kNotAvailable) {
      vlUtils::LogErrorFmt("GetIsReady 返回False时 Info.Status = %d"_t, static_cast<int>(status));
      return "当前打印机没有准备好，如果是网络打印机请检查是否有访问权限！"_t;
    }
    // Its jobs would wait unseen until the queue is resumed.
    if (status == PrinterStatus::kPaused) {
      return Format("打印机“%s”已暂停，请恢复后再打印"_t, info.Device());
    }
  } catch (const spooler::EUnreachable&) {
    return Format("打印机“%s”无法连接，请检查后再打印"_t, info.Device());
  } catch (const spooler::ESpoolerError& error) {
    // Any other failure to read the state is only logged and does not keep the user from printing.
    vlUtils::LogErrorFmt("“%s”EnumJobs失败：%s(错误号 %d)"_t, info.Device(), error.Message(),
                         error.Code());
  }
  return std::nullopt;
}

bool TpqPrinter::CheckReady(ShowMessage showMessage) const {
  const std::optional<Text> reason = ReasonNotToPrint();
  if (reason && showMessage == ShowMessage::kYes) vlUtils::ShowInfo(*reason);
  return reason.has_value();
}

std::optional<spooler::PrinterState> TpqPrinter::State() const {
  const TpqPrinterInfo& info = PrinterInfo();
  if (info.IsVirtual()) return std::nullopt;
  try {
    return spooler::Current().StateOf(info.SpoolerName());
  } catch (const spooler::ESpoolerError&) {
    return std::nullopt;
  }
}

bool TpqPrinter::PropertiesDialog(const OptionsDialog& dialog) {
  // The mutex is held while the options are collected and stored, but not while the dialog is
  // open. The dialog therefore works on a copy.
  std::unique_lock lock(mutex_);
  const spooler::Capabilities* const device = Device();
  if (!device) return false;
  const Text name = DeviceName();
  std::vector<spooler::Option> options = device->options;
  for (spooler::Option& option : options) {
    // Earlier choices replace the printer's defaults, so the dialog opens with what the user
    // accepted last.
    if (options_.contains(option.keyword)) option.chosen = options_.at(option.keyword);
  }

  lock.unlock();
  if (!dialog(name, options)) return false;
  lock.lock();

  // Another thread may have switched printers while the dialog was open. The keywords belong to
  // the old device, so the answer is then dropped. Comparing addresses is enough because list_
  // keeps the entries alive.
  if (device != Device()) return false;
  for (const spooler::Option& option : options) options_[option.keyword] = option.chosen;
  return true;
}

Text TpqPrinter::Title() const {
  const std::lock_guard lock(mutex_);
  return title_;
}

void TpqPrinter::SetTitle(const Text& title) {
  const std::lock_guard lock(mutex_);
  title_ = title;
}

int TpqPrinter::Copies() const {
  const std::lock_guard lock(mutex_);
  return copies_;
}

void TpqPrinter::SetCopies(int copies) {
  const std::lock_guard lock(mutex_);
  copies_ = copies;
}

Path TpqPrinter::OutputFile() const {
  const std::lock_guard lock(mutex_);
  return outputFile_;
}

void TpqPrinter::SetOutputFile(const Path& file) {
  const std::lock_guard lock(mutex_);
  outputFile_ = file;
}

void TpqPrinter::BeginDoc(canvas::Painting painting) {
  // The mutex must be recursive: Device, PrinterInfo and others called below lock it again through
  // PrinterIndex.
  const std::lock_guard lock(mutex_);
  if (job_) return;
  // Entry 0 leads here when there are printers but none is the default.
  if (!Device()) throw spooler::ESpoolerError("没有设置默认打印机，请选择打印机后再打印"_t);
  // Ticket and output file are fixed here, so a title or file set later counts only for the next
  // job.
  job_ = std::make_unique<PrintJob>(PrinterInfo().SpoolerName(), MakeTicket(), TextColorsOfJobs(),
                                    painting, outputFile_);
}

void TpqPrinter::NewPage() {
  const std::lock_guard lock(mutex_);
  // A second call without EndPage leaves the open page as it is instead of adding an empty one.
  if (job_ && !job_->OpenPage()) job_->NewPage();
}

void TpqPrinter::MapPage(Size pagePixels) {
  const std::lock_guard lock(mutex_);
  if (job_) job_->MapPage(pagePixels);
}

canvas::Canvas& TpqPrinter::Canvas() {
  // The lock covers only the lookup. Drawing on the returned canvas happens without it, which is
  // why jobs of two threads must not overlap.
  const std::lock_guard lock(mutex_);
  Assert(job_ && job_->OpenPage());
  return *job_->OpenPage();
}

void TpqPrinter::EndPage() {
  const std::lock_guard lock(mutex_);
  if (job_) job_->EndPage();
}

void TpqPrinter::HoldDoc() {
  const std::lock_guard lock(mutex_);
  // Taken out of job_ first, so that the printer is free again even if Finish throws. A job
  // without pages is dropped here, because Finish needs at least one.
  std::unique_ptr<PrintJob> job = std::move(job_);
  if (!job || job->PageCount() == 0) return;
  job->Finish();
  heldJobs_.push_back(std::move(job));
}

void TpqPrinter::EndDoc() {
  HoldDoc();
  std::unique_lock lock(mutex_);
  // Swapped out under the lock, so no two calls can send the same job. The sending itself runs
  // unlocked, in the order in which the jobs were held, and does not block other threads while the
  // spooler works.
  const auto jobs = std::exchange(heldJobs_, {});
  lock.unlock();
  for (const auto& job : jobs) job->Send();
}

void TpqPrinter::Abort() {
  // After EndDoc both members are empty, so the call that JobGuard makes at the end of a
  // successful job changes nothing.
  const std::lock_guard lock(mutex_);
  job_.reset();
  heldJobs_.clear();
}

bool TpqPrinter::Printing() const {
  const std::lock_guard lock(mutex_);
  return job_ != nullptr;
}

int TpqPrinter::PageNumber() const {
  const std::lock_guard lock(mutex_);
  // Held jobs have already left job_, so this never reaches one whose document was released.
  return job_ ? job_->PageCount() : 0;
}

}  // namespace pq::pqPrinters
