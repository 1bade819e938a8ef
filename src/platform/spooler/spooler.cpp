/*
 * Routes each request by printer name: "PDF" goes to the folder in PQ_PRINT_DIR while that
 * variable is set and not empty, and other names go to CUPS. The variable is read again on each
 * use, and no folder is remembered. Callers reach this routing through Current(), unless a
 * ScopedSpooler has put another spooler in its place.
 */
#include "platform/spooler/spooler.h"

#include <atomic>
#include <cstdlib>

#include "platform/spooler/cups.h"
#include "platform/spooler/folderPrinter.h"

namespace pq::spooler {
namespace {

constexpr char kFolderPrinterName[] = "PDF";

Path PrintFolder() {
  const char* const folder = std::getenv("PQ_PRINT_DIR");
  return folder ? folder : "";
}

// The folder printer hides a queue of the same name.
bool IsFolderPrinter(const std::string& printer) {
  return printer == kFolderPrinterName && !PrintFolder().empty();
}

class SystemSpooler final : public Spooler {
 public:
  Printers List() override {
    Printers printers = cups::List();
    if (!PrintFolder().empty()) {
      // Erased before it is inserted, so a CUPS queue called "PDF" does not appear twice.
      std::erase(printers.names, kFolderPrinterName);
      printers.names.insert(printers.names.begin(), kFolderPrinterName);
      printers.defaultName = kFolderPrinterName;
    }
    return printers;
  }

  // The folder printer, which leads the list as its default.
  std::optional<std::string> SettledDefault() override {
    if (PrintFolder().empty()) return std::nullopt;
    return kFolderPrinterName;
  }

  Capabilities CapabilitiesOf(const std::string& printer) override {
    return IsFolderPrinter(printer) ? FolderCapabilities() : cups::CapabilitiesOf(printer);
  }

  PrinterState StateOf(const std::string& printer) override {
    return IsFolderPrinter(printer) ? FolderState(PrintFolder()) : cups::StateOf(printer);
  }

  void Submit(const std::string& printer, const Ticket& ticket, const Path& pdf) override {
    if (IsFolderPrinter(printer)) {
      DeliverToFolder(PrintFolder(), ticket, pdf);
    } else {
      cups::Submit(printer, ticket, pdf);
    }
  }
};

// Null means that the system spooler is in charge. The pointer does not own its target, so a
// replacement must outlive its scope.
constinit std::atomic<Spooler*> replacementInCharge = nullptr;

}  // namespace

Spooler& Current() {
  // Never deleted, so references to it stay valid until the process ends.
  static Spooler* const system = new SystemSpooler;
  Spooler* const replacement = replacementInCharge;
  return replacement ? *replacement : *system;
}

// Remembers what was in charge before, so nested scopes must end in the reverse order of their
// making.
ScopedSpooler::ScopedSpooler(Spooler& replacement)
    : former_(replacementInCharge.exchange(&replacement)) {}

ScopedSpooler::~ScopedSpooler() { replacementInCharge = former_; }

}  // namespace pq::spooler
