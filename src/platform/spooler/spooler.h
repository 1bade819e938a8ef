// The system's printers: the queues of CUPS and, when PQ_PRINT_DIR names a folder, a printer "PDF"
// that puts its jobs there. Printers go by their UTF-8 names. Paper sizes are in tenths of a
// millimetre, as the paper is fed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/exception.h"
#include "platform/core/geometry.h"
#include "platform/files/path.h"

namespace pq::spooler {

class ESpoolerError : public Exception {
 public:
  explicit ESpoolerError(Text message, int code = 0) : Exception(std::move(message)), code_(code) {}

  int Code() const { return code_; }  // The print server's status, if it gave one.
  const char* ClassName() const noexcept override { return "ESpoolerError"; }

 private:
  int code_;
};

// The printer is gone, its server does not answer, or we may not use it.
PQ_EXCEPTION(EUnreachable, ESpoolerError);

struct Printers {
  std::vector<std::string> names;
  std::string defaultName;  // Empty when there is none.
  // False when the print service did not answer: then no name says that none is installed.
  bool serviceAnswered = true;

  friend bool operator==(const Printers&, const Printers&) = default;
};

// Paper ids below this one mean the same paper on every printer; those above it are a printer's
// own.
inline constexpr int kUserPaperId = 256;
inline constexpr int kA4PaperId = 9;

// The widths of the strips that a printer cannot reach, in hundredths of a millimetre.
struct Border {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A paper with a standard id may leave its name and its size empty.
struct Paper {
  int id = 0;
  Text name;
  Size size;
  Border border;
  std::string keyword;  // What a job calls it.
};

struct Bin {
  int id = 0;
  Text name;
  std::string keyword;
};

// Something that the user may choose for a printer, such as the print quality.
struct Option {
  struct Choice {
    std::string keyword;
    Text caption;
  };

  std::string keyword;
  Text caption;
  std::vector<Choice> choices;
  std::string chosen;  // The keyword of one of the choices.
};

inline constexpr char kSidesOption[] = "sides";
inline constexpr char kOneSided[] = "one-sided";

struct Capabilities {
  std::vector<Paper> papers;
  std::vector<Bin> bins;
  std::vector<Option> options;
  Border customBorder;  // For sizes that are not among the papers.
  int defaultPaperId = kA4PaperId;
  int defaultBinId = 0;
  bool defaultLandscape = false;
  bool color = true;
  Point dpi{600, 600};
};

enum class PrinterStatus : uint32_t {
  kReady = 0,
  kPaused = 0x1,
  kError = 0x2,
  kPendingDeletion = 0x4,
  kPaperJam = 0x8,
  kPaperOut = 0x10,
  kManualFeed = 0x20,
  kPaperProblem = 0x40,
  kOffline = 0x80,
  kIoActive = 0x100,
  kBusy = 0x200,
  kPrinting = 0x400,
  kOutputBinFull = 0x800,
  kNotAvailable = 0x1000,
  kWaiting = 0x2000,
  kProcessing = 0x4000,
  kInitializing = 0x8000,
  kWarmingUp = 0x10000,
  kTonerLow = 0x20000,
  kNoToner = 0x40000,
  kPagePunt = 0x80000,
  kUserIntervention = 0x100000,
  kOutOfMemory = 0x200000,
  kDoorOpen = 0x400000,
};

struct PrinterState {
  PrinterStatus status = PrinterStatus::kReady;  // Of several conditions, the gravest.
  int queuedJobs = 0;
  Text driver;
  Text location;
  Text comment;
};

// How a job is to be printed.
struct Ticket {
  Text title;
  Size paperSize;
  std::string paperKeyword;  // Empty for a size that is not among the printer's papers.
  std::string binKeyword;    // Empty for the printer's own choice.
  bool landscape = false;    // The pages of the PDF are the paper turned on its side.
  int copies = 1;            // Of each page in turn.
  std::map<std::string, std::string> options;
};

// Each operation ends within a bounded time and may be called from any thread.
class Spooler {
 public:
  virtual ~Spooler() = default;

  // Never fails: a print service that does not answer has no printers, and says so.
  virtual Printers List() = 0;
  // The printer that List() would name first and as the default, where that is known without
  // asking the print service; nothing where it is not.
  virtual std::optional<std::string> SettledDefault() { return std::nullopt; }
  // These throw ESpoolerError.
  virtual Capabilities CapabilitiesOf(const std::string& printer) = 0;
  virtual PrinterState StateOf(const std::string& printer) = 0;
  // The job arrives whole or not at all. Its pages are printed at their size, from the paper's
  // edge.
  virtual void Submit(const std::string& printer, const Ticket& ticket, const Path& pdf) = 0;
};

Spooler& Current();

// Puts another spooler, usually a wrapper around Current(), in charge while it lives.
class [[nodiscard]] ScopedSpooler {
 public:
  explicit ScopedSpooler(Spooler& replacement);
  ScopedSpooler(const ScopedSpooler&) = delete;
  ScopedSpooler& operator=(const ScopedSpooler&) = delete;
  ~ScopedSpooler();

 private:
  Spooler* former_;
};

}  // namespace pq::spooler
