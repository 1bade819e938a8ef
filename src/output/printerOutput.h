// Pages to paper. Nothing reaches the printer before the last page has been drawn, so a print that
// fails on the way delivers no half bill. Failures are thrown.
#pragma once

#include "base/pqProgressor.h"
#include "model/content.h"
#include "output/outputWindows.h"
#include "platform/canvas/pdfDocument.h"
#include "platform/canvas/recording.h"
#include "pq/pqReportIntf.h"

namespace pq::pqOutput {

class PageDrawer;

// What left for the printer; nothing after a refusal or a cancelled dialog.
struct Printout {
  int pages = 0;  // Copies that the printer makes itself are not counted.
  int copies = 0;
};

// Prints the stored pages of a document, once.
class TpqPrinterOutput {
 public:
  // `setup` supplies the options, or takes those that the user chooses.
  TpqPrinterOutput(pqModel::TpqContent& report, IpqPrinterSetup& setup)
      : report_(report), setup_(setup) {}

  OutputWindows* Dialog = nullptr;  // Null to print without asking.
  int MaxCopies = 0;                // That the dialog offers; below 1 for no limit.
  pqProgressor::TpqProgressor* Progress = nullptr;

  // Leaves the last page printed in the document.
  Printout Execute();
  // The same for a document that `generate` has yet to make, whose sink it gives: it prints each
  // page as soon as it is complete, and takes it, so that it is not stored. A page that shows
  // values of a later one is stored, and so is every page after it; those are printed once
  // `generate` has returned. Without a dialog, and only where all pages are printed once; elsewhere
  // it returns nothing, having called nothing.
  std::optional<Printout> ExecuteWhileGenerating(
      const std::function<void(const pqModel::PageSink&)>& generate);

 private:
  std::optional<JobOptions> AskUser();
  // Nothing when the printer that the settings name is paused, which the user has been told.
  std::optional<JobOptions> TakeSetup();
  void FollowChosenPrinter(int formerPrinter);
  Printout PrintPages(const JobOptions& options);
  void BeginJob(const JobOptions& options);
  // Nothing when the printer is not ready.
  std::optional<JobOptions> StartPrinting();
  void RestorePage(int pageNo);
  void EndCopyOnItsOwnSheet();
  void StartDrawer(std::optional<PageDrawer>& drawer, const ScalePaper& scalePaper);
  // `cells`, where given, were gathered from the page already. A job that begins for the page
  // paints as `painting` says.
  void PrintPage(pqModel::TpqModel& page, const ScalePaper& scalePaper, canvas::Painting painting,
                 const canvas::Recording* cells = nullptr);
  void UsePaper(const pqPrinters::PaperSetting& paper, canvas::Painting painting);

  pqModel::TpqContent& report_;
  IpqPrinterSetup& setup_;
  const pqPrinters::PrinterScope scope_;
  const std::shared_ptr<pqPrinters::TpqPrinter> printer_ = pqPrinters::Printer();
  std::optional<pqPrinters::PaperSetting> paperOfJob_;
};

// Prints the lines that `page` holds now, as a job of their own and without asking. False when the
// printer is not ready, which the user has been told.
bool PrintCurrentPage(pqModel::TpqModel& page);

// Turns to the printer that `document` insists on, if there is one, and checks the current printer.
// False after the user has been told why it cannot print.
bool MakePrinterReady(const pqModel::TpqModel& document);

}  // namespace pq::pqOutput
