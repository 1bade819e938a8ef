// The printers that the user may choose from. Sizes are in tenths of a millimetre, portrait. Any
// thread may use both classes; an index outside its list throws EListError.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "printing/papers.h"

namespace pq::pqPrinters {

inline constexpr int kDefaultPrinterIndex = 0;  // "默认打印机"
inline constexpr int kVirtualPrinterIndex = 1;  // "虚拟打印机"

// One printer. Once loaded, its papers are its own, then the Chinese ones, then the user-defined
// size, which alone may be 0 by 0; its bins include "缺省".
class TpqPrinterInfo {
 public:
  // An empty name makes the virtual printer, which has the standard papers and cannot print.
  explicit TpqPrinterInfo(std::string spoolerName) : spoolerName_(std::move(spoolerName)) {}

  const std::string& SpoolerName() const { return spoolerName_; }
  Text Device() const;
  bool IsVirtual() const { return spoolerName_.empty(); }

  // Does nothing the second time. A printer that does not answer gets no papers of its own.
  void LoadCapabilities();
  // What the printer itself reported. Nothing for the virtual printer; throws
  // spooler::ESpoolerError for one that did not answer.
  const spooler::Capabilities* Capabilities() const;
  // False only once the printer was asked in vain.
  bool HasAnswered() const;

  int PaperCount() const;
  TextList PaperNames() const;
  std::vector<TPaperInfo> Papers() const;
  TPaperInfo Paper(int index) const;
  int PaperID(int index) const { return Paper(index).Id; }
  int PaperWidth(int index) const { return Paper(index).Width; }
  int PaperHeight(int index) const { return Paper(index).Height; }
  void SetPaperWidth(int index, int value);
  void SetPaperHeight(int index, int value);
  // The last index, that of the user-defined size, for an unknown id.
  int IndexOfPaper(int id) const;
  // Without regard to case.
  std::optional<int> IndexOfPaperName(const Text& name) const;
  // The first paper whose sides are each within a tenth of a millimetre of these.
  std::optional<int> IndexOfPaperSize(int width, int height) const;
  int LastPaperID() const;
  // From here on the papers are none of the printer's own.
  int FirstCustomIndex() const;

  TextList BinNames() const;
  // 0 for an index beyond the bins.
  int BinID(int index) const;
  // 0 for an unknown id.
  int IndexOfBin(int id) const;

 private:
  const std::string spoolerName_;
  mutable std::mutex mutex_;
  bool loaded_ = false;
  std::optional<spooler::Capabilities> capabilities_;
  Text failure_;
  std::vector<TPaperInfo> papers_;
  std::vector<spooler::Bin> bins_;
};

// The two fixed entries, then the printers that were installed when the list was completed. Where
// the spooler knows its default printer without asking the print service, the list begins with
// that one and asks for the others on their first need, so that a print to the default printer
// never waits for the print service; otherwise it is complete from the start.
class TpqPrinterList {
 public:
  TpqPrinterList();

  int Count() const;
  const TextList& Names() const;
  // Names()[index], without asking for the rest of the list.
  Text Name(int index) const;
  // Loaded, and alive as long as the list. Entry 0 yields the entry at DefaultIndex.
  TpqPrinterInfo& Items(int index) const;
  // Without regard to case; -1 when absent.
  int IndexOf(const Text& name) const;
  // The virtual printer's index when the system has no default printer.
  int DefaultIndex() const { return defaultIndex_; }
  bool HasNoEntries() const { return std::ssize(leading_) < kFixedEntries; }
  bool NoPrinterInstalled() const;
  // False when the print service did not answer as the list was made.
  bool ServiceAnswered() const { return Completed().installed_.serviceAnswered; }
  // Asks the system whether its printers, or its default, are others by now. So is a list with a
  // printer that did not answer. A list that is not complete yet is out of date only when its
  // default is.
  bool IsOutOfDate() const;

 private:
  static constexpr int kFixedEntries = 2;

  using Entries = std::vector<std::unique_ptr<TpqPrinterInfo>>;  // Null for entry 0.

  // Once, on any thread.
  const TpqPrinterList& Completed() const;
  void Complete();
  TpqPrinterInfo* Entry(int index) const;

  const std::optional<std::string> settledDefault_;
  Entries leading_;  // Those known from the start: the fixed entries and the settled default.
  int defaultIndex_ = kVirtualPrinterIndex;

  mutable std::once_flag completion_;
  std::atomic<bool> complete_ = false;
  spooler::Printers installed_;
  TextList names_;
  Entries others_;  // Those after the leading ones.
};

}  // namespace pq::pqPrinters
