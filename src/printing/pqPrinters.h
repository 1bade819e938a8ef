// The printer layer: the list of printers and the one printer object of the process.
//
// Both are made on first use and again after FreePrinters. Whoever holds one keeps it alive, so
// hold the pointer for as long as you use anything that it handed out.
#pragma once

#include <memory>

#include "printing/pageSetting.h"
#include "printing/papers.h"
#include "printing/printer.h"
#include "printing/printerList.h"

namespace pq::pqPrinters {

std::shared_ptr<TpqPrinterList> PrinterList();
// Stands on the default printer and its default paper at first.
std::shared_ptr<TpqPrinter> Printer();
void FreePrinters();

// Whether the process has a list and the system's printers are no longer those in it.
bool PrintersChanged();

// While it lives, PrinterList() and Printer() on this thread keep giving the same two objects,
// whatever is freed meanwhile: a page is laid out for the printer that then prints it. Inside
// another scope it changes nothing.
class [[nodiscard]] PrinterScope {
 public:
  enum class Kind {
    kShared,  // Those of the process.
    // New ones that no other thread sees. For the batch worker, whose paper the host's thread would
    // otherwise change in the middle of a bill.
    kPrivate,
  };

  // What PrinterList() and Printer() give on this thread now.
  class Loan {
    class PrinterObjects* objects_;
    friend class PrinterScope;
  };

  explicit PrinterScope(Kind kind = Kind::kShared);
  // For a thread that works on behalf of the one that lent, and ends before the lender's scope.
  explicit PrinterScope(const Loan& loan);
  PrinterScope(const PrinterScope&) = delete;
  PrinterScope& operator=(const PrinterScope&) = delete;
  ~PrinterScope();

  static Loan Lend();

 private:
  std::unique_ptr<class PrinterObjects> objects_;
  bool isBorrowed_ = false;
};

}  // namespace pq::pqPrinters
