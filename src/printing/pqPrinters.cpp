#include "printing/pqPrinters.h"

#include "base/pqProgressor.h"

namespace pq::pqPrinters {

// A list and the printer object on it, each made when it is first asked for.
class PrinterObjects {
 public:
  PrinterObjects() = default;
  explicit PrinterObjects(std::shared_ptr<TpqPrinter> printer)
      : list_(printer->SharedList()), printer_(std::move(printer)) {}

  std::shared_ptr<TpqPrinterList> ExistingList() {
    const std::lock_guard lock(mutex_);
    return list_;
  }

  std::shared_ptr<TpqPrinterList> List() {
    const std::lock_guard lock(mutex_);
    if (!list_) list_ = std::make_shared<TpqPrinterList>();
    return list_;
  }

  // The printer stays in place even when opening it fails, so that another can be chosen.
  std::shared_ptr<TpqPrinter> Printer() {
    std::unique_lock lock(mutex_);
    if (printer_) return printer_;
    const std::shared_ptr<TpqPrinter> printer = printer_ = std::make_shared<TpqPrinter>(List());
    lock.unlock();

    pqProgressor::TpqProgressor progress("正在连接打印机"_t, 0);
    progress.SetCaption("正在打开打印机 "_t + printer->DeviceName());
    printer->ReadCurrentPaper();
    return printer;
  }

  void Free() {
    const std::lock_guard lock(mutex_);
    printer_.reset();
    list_.reset();
  }

 private:
  std::recursive_mutex mutex_;
  std::shared_ptr<TpqPrinterList> list_;
  std::shared_ptr<TpqPrinter> printer_;
};

namespace {

constinit thread_local PrinterObjects* objectsOfScope = nullptr;

PrinterObjects& ObjectsOfProcess() {
  static auto* const objects = new PrinterObjects;
  return *objects;
}

PrinterObjects& ObjectsOfThread() { return objectsOfScope ? *objectsOfScope : ObjectsOfProcess(); }

}  // namespace

std::shared_ptr<TpqPrinterList> PrinterList() { return ObjectsOfThread().List(); }
std::shared_ptr<TpqPrinter> Printer() { return ObjectsOfThread().Printer(); }
void FreePrinters() { ObjectsOfProcess().Free(); }

bool PrintersChanged() {
  const std::shared_ptr<TpqPrinterList> list = ObjectsOfProcess().ExistingList();
  return list && list->IsOutOfDate();
}

PrinterScope::PrinterScope(Kind kind) {
  if (objectsOfScope) return;
  objects_ = kind == Kind::kShared ? std::make_unique<PrinterObjects>(Printer())
                                   : std::make_unique<PrinterObjects>();
  objectsOfScope = objects_.get();
}

PrinterScope::PrinterScope(const Loan& loan) {
  if (!objectsOfScope) objectsOfScope = loan.objects_;
  isBorrowed_ = objectsOfScope == loan.objects_;
}

PrinterScope::~PrinterScope() {
  if (objects_ || isBorrowed_) objectsOfScope = nullptr;
}

PrinterScope::Loan PrinterScope::Lend() {
  Loan loan;
  loan.objects_ = &ObjectsOfThread();
  return loan;
}

}  // namespace pq::pqPrinters
