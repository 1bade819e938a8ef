// The chosen printer with its chosen paper, and the job that runs on it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/canvas/canvas.h"
#include "platform/canvas/pdfDocument.h"
#include "printing/printerList.h"

namespace pq::pqPrinters {

class PrintJob;

struct PaperSetting {
  int paperId = kA4PaperId;
  int width = 0;  // Tenths of a millimetre, as oriented.
  int height = 0;
  int bin = 0;  // An id; 0 keeps the current bin.
  bool landscape = false;

  friend bool operator==(const PaperSetting&, const PaperSetting&) = default;
};

enum class Force { kNo, kYes };
enum class ShowMessage { kNo, kYes };

struct PageMetrics {
  Size physical;  // Device pixels.
  Size paper;     // Tenths of a millimetre.
  Point offset;   // Device pixels from the paper's corner to the first that can be printed.

  // Device pixels per tenth of a millimetre.
  double ScaleX() const { return static_cast<double>(physical.width) / paper.width; }
  double ScaleY() const { return static_cast<double>(physical.height) / paper.height; }
};

// Lets the user change the `chosen` of each option, and tells whether they accepted.
using OptionsDialog =
    std::function<bool(const Text& printer, std::vector<spooler::Option>& options)>;

// Any thread may call any operation, but the jobs of two threads must not overlap. Whatever needs
// the measures of a printer that did not answer throws.
class TpqPrinter {
 public:
  explicit TpqPrinter(std::shared_ptr<TpqPrinterList> list);
  // Abandons a running job.
  ~TpqPrinter();

  // The list that the indices refer to.
  const TpqPrinterList& List() const { return *list_; }
  const std::shared_ptr<TpqPrinterList>& SharedList() const { return list_; }
  int PrinterIndex() const;
  TpqPrinterInfo& PrinterInfo() const;
  // "默认打印机" for index 0, where DeviceName is the name of the printer behind it.
  Text PrinterName() const;
  Text DeviceName() const;
  // Keeps the chosen paper as far as the new printer has it. Does nothing while printing or for a
  // negative index.
  void SetPrinterIndex(int index);
  // Switches and forgets the chosen paper; false when `index` was chosen already. A failure is
  // shown to the user and gives false too.
  bool SelectPrinter(int index);

  // True when the printer must NOT be used.
  bool CheckReady(ShowMessage showMessage) const;
  // Asks the spooler now. Nothing when that fails, and for the virtual printer.
  std::optional<spooler::PrinterState> State() const;
  // What the user accepts goes with every job until another printer is chosen.
  bool PropertiesDialog(const OptionsDialog& dialog);

  // -1 after SelectPrinter.
  int PaperID() const;
  int Bin() const;
  bool Landscape() const;
  // Tenths of a millimetre, as oriented.
  int PaperWidth() const;
  int PaperHeight() const;
  // Takes the printer's default paper, bin and orientation, unless a paper was set on it.
  void ReadCurrentPaper();
  bool SamePaper(const PaperSetting& setting) const;
  // Also turns two-sided printing off. Throws while printing.
  void SetPageSetting(PaperSetting setting, Force force = Force::kNo);

  bool IsColor() const;
  canvas::TextColors TextColorsOfJobs() const;
  // The screen's for the virtual printer.
  Point GetDPI() const;
  // The width of the unprintable strip along each edge, in device pixels.
  Rect GetOffsets() const;
  // Throws for a paper without a size.
  PageMetrics GetPageMetrics() const;

  // For the jobs that begin from now on.
  Text Title() const;
  void SetTitle(const Text& title);
  int Copies() const;
  void SetCopies(int copies);
  // Whether the next job goes on both sides of the sheet: as chosen under 属性, else as the queue
  // does by default.
  bool PrintsTwoSided() const;
  // Unless empty, the file that gets the job's PDF in the printer's place.
  Path OutputFile() const;
  void SetOutputFile(const Path& file);

  // A job is BeginDoc, for each page NewPage and EndPage, then EndDoc. Each does nothing out of its
  // turn. Nothing leaves before EndDoc, which throws when the job was not taken. See JobGuard.
  // `painting` says where the job's pages are painted into its PDF.
  void BeginDoc(canvas::Painting painting = canvas::Painting::kHere);
  void NewPage();
  // Scales the open page so that `pagePixels` just fit the physical paper.
  void MapPage(Size pagePixels);
  // The open page, until EndPage. Its origin is the corner of the physical paper.
  canvas::Canvas& Canvas();
  void EndPage();
  // Ends the job but keeps it back until the next EndDoc, so that a document which needs several
  // jobs leaves whole or not at all.
  void HoldDoc();
  void EndDoc();
  // Drops the job and those kept back, of which nothing is printed. Never throws.
  void Abort();
  bool Printing() const;
  int PageNumber() const;

 private:
  const spooler::Capabilities* Device() const;
  // The printer's own description of the chosen paper; null for a size that it does not list.
  const spooler::Paper* DevicePaper() const;
  Size PaperSize() const;
  void SwitchTo(int index);
  bool IsUserSize() const;
  void ApplyUserSize(Size size);
  spooler::Ticket MakeTicket() const;
  std::optional<Text> ReasonNotToPrint() const;

  const std::shared_ptr<TpqPrinterList> list_;
  // Never held while the user is asked, so the batch worker cannot end up waiting for a click.
  mutable std::recursive_mutex mutex_;
  int printerIndex_ = kDefaultPrinterIndex;
  int paperId_ = kA4PaperId;
  int bin_ = 0;
  bool landscape_ = false;
  int copies_ = 1;
  Text title_;
  Path outputFile_;
  bool paperWasSet_ = false;                    // On this printer.
  std::map<std::string, std::string> options_;  // In place of the printer's own defaults.
  std::unique_ptr<PrintJob> job_;
  std::vector<std::unique_ptr<PrintJob>> heldJobs_;
};

// Aborts the job that still runs when the scope is left, so that a failure never prints half a bill
// nor leaves its pages to the next job.
class [[nodiscard]] JobGuard {
 public:
  explicit JobGuard(TpqPrinter& printer) : printer_(printer) {}
  JobGuard(const JobGuard&) = delete;
  JobGuard& operator=(const JobGuard&) = delete;
  ~JobGuard() { printer_.Abort(); }

 private:
  TpqPrinter& printer_;
};

}  // namespace pq::pqPrinters
