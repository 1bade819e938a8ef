#pragma once

#include <optional>

#include "platform/canvas/pdfDocument.h"
#include "platform/spooler/spooler.h"

namespace pq::pqPrinters {

// The pages of one job, gathered in a temporary PDF that goes away with the object.
class PrintJob {
 public:
  // With an `outputFile`, that gets the PDF and the printer nothing.
  PrintJob(std::string printer, spooler::Ticket ticket, canvas::TextColors textColors,
           canvas::Painting painting, Path outputFile);

  void NewPage();
  void MapPage(Size pagePixels);
  void EndPage() { page_ = nullptr; }
  // Null between pages.
  canvas::Canvas* OpenPage() const { return page_; }
  int PageCount() const { return document_->PageCount(); }

  // Completes the PDF, which must have a page. All that can be done afterwards is to send it.
  void Finish();
  void Send();

 private:
  // Only its owner may read it.
  class TemporaryFile {
   public:
    TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    const Path& Name() const { return name_; }

   private:
    Path name_;
  };

  const std::string printer_;
  const spooler::Ticket ticket_;
  const Path outputFile_;
  const TemporaryFile file_;
  std::optional<canvas::PdfDocument> document_;
  canvas::Canvas* page_ = nullptr;
};

}  // namespace pq::pqPrinters
