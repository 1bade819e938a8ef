// A PDF file, written page by page, with its fonts embedded.
#pragma once

#include <memory>

#include "platform/canvas/canvas.h"
#include "platform/files/path.h"

namespace pq::canvas {

// Throws for a paper, in 0.1 mm, that no page can have: empty, or longer than PDF allows.
void RequirePrintablePaper(Size paper);

class DocumentWriter;

// Where the pages of a document are painted.
enum class Painting {
  kHere,  // On the thread that draws them.
  // What is drawn is recorded, and threads of the document paint the pages meanwhile, each into a
  // part of the file, which Finish joins. For long documents: each part embeds its own fonts.
  kOnThreads,
};

// How many painting threads a long document is worth, now, for this process: none where it may use
// too few processors or too little address space for them to pay, and none with the shortcuts off.
// A document that is to paint on threads paints here when this is 0.
int PaintersThatPay();

// Finished pages go to the file, so memory does not grow with their number. A document belongs to
// one thread, which need not be the host's. A failure to write throws files::EFileError from the
// constructor, a later NewPage or Finish.
class PdfDocument {
 public:
  // Creates or empties `file`, which is no valid PDF until Finish has returned.
  PdfDocument(const Path& file, const Text& title, TextColors textColors = TextColors::kAsGiven,
              Painting painting = Painting::kHere);
  // Removes the file unless Finish has succeeded.
  ~PdfDocument();

  // Ends the page before and begins one of `paper`, in 0.1 mm and as it is read: a landscape page
  // is wider than high. It is drawn at 96 pixels an inch. The canvas lasts until Finish.
  Canvas& NewPage(Size paper);
  // The same, followed by MapPage.
  Canvas& NewPage(Size paper, Size pagePixels);
  // For the rest of this page, scales the drawing alike in both directions, so that `pagePixels`
  // just fit the whole paper from its top left corner. An empty size changes nothing.
  void MapPage(Size pagePixels);

  int PageCount() const;
  // Completes the file. There must be a page, and nothing may be drawn afterwards.
  void Finish();

 private:
  std::unique_ptr<DocumentWriter> writer_;
};

}  // namespace pq::canvas
