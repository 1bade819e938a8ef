#include "platform/canvas/pdfDocument.h"

#include "platform/canvas/pdfPages.h"
#include "platform/canvas/pdfPainters.h"
#include "platform/desktop/application.h"

namespace pq::canvas {
namespace {

// The 200 inches that PDF allows.
constexpr int kMaxPaperSide = 50800;

// Paints each page on the thread that draws it.
class DirectWriter final : public DocumentWriter {
 public:
  DirectWriter(const Path& file, const Text& title, TextColors textColors)
      : sink_(file), pages_(sink_, title, textColors) {}

  Canvas& NewPage(Size paper) override { return pages_.NewPage(paper); }
  void MapPage(Size pagePixels) override { pages_.MapPage(pagePixels); }

  int PageCount() const override { return pages_.PageCount(); }

  void Finish() override {
    pages_.Finish();
    sink_.Complete();
  }

 private:
  FileSink sink_;
  PdfPages pages_;
};

}  // namespace

void RequirePrintablePaper(Size paper) {
  if (std::min(paper.width, paper.height) < 1 ||
      std::max(paper.width, paper.height) > kMaxPaperSide) {
    throw Exception(
        Format("纸张大小无效：%.1f × %.1f 毫米"_t, paper.width / 10.0, paper.height / 10.0));
  }
}

PdfDocument::PdfDocument(const Path& file, const Text& title, TextColors textColors,
                         Painting painting) {
  desktop::EnsureApplication();
  if (painting == Painting::kOnThreads) {
    writer_ = std::make_unique<ThreadedWriter>(file, title, textColors);
  } else {
    writer_ = std::make_unique<DirectWriter>(file, title, textColors);
  }
}

PdfDocument::~PdfDocument() = default;

Canvas& PdfDocument::NewPage(Size paper) { return writer_->NewPage(paper); }

Canvas& PdfDocument::NewPage(Size paper, Size pagePixels) {
  Canvas& canvas = NewPage(paper);
  MapPage(pagePixels);
  return canvas;
}

void PdfDocument::MapPage(Size pagePixels) { writer_->MapPage(pagePixels); }

int PdfDocument::PageCount() const { return writer_->PageCount(); }

void PdfDocument::Finish() { writer_->Finish(); }

}  // namespace pq::canvas
