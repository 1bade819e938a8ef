#include "platform/canvas/pdfDocument.h"

#include <algorithm>

#include "platform/canvas/pdfPages.h"
#include "platform/core/processors.h"
#include "platform/core/shortcuts.h"
#include "platform/desktop/application.h"
#include "platform/pipeline/pdfPainters.h"

namespace pq::canvas {
namespace {

// The 200 inches that PDF allows.
constexpr int kMaxPaperSide = 50800;
// Painters beside the thread that prints, each with fonts and a part of its own. Measured on the
// ledger, with the pages going to whichever painter has room: one painter fewer than the
// processors was quickest on four and five, four on six, eight and fifteen; on three, two painters
// were as quick as three for less processor time.
constexpr int kMostPainters = 4;
// One painter does what the drawer's own thread would, and the recording and the joining on top.
constexpr int kFewestPainters = 2;
// What a thread maps: a heap of its own (64 MiB), its stack, and its fonts.
constexpr uint64_t kAddressSpaceOfThread = uint64_t{96} << 20;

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

int PaintersThatPay() {
  if (!shortcuts::Enabled()) return 0;
  // Painting takes more than laying out and recording the pages, so with two processors the two
  // painters share them with the thread that prints, and together keep both busy; the drawer's
  // gathering thread and a single painting thread left one of them waiting for the other.
  const int processors = UsableProcessors();
  int painters = processors < 2 ? 0 : std::clamp(processors - 1, kFewestPainters, kMostPainters);
  while (painters > 0 && !HasAddressSpaceFor((painters + 2) * kAddressSpaceOfThread)) --painters;
  return painters < kFewestPainters ? 0 : painters;
}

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
  const int painters = painting == Painting::kOnThreads ? PaintersThatPay() : 0;
  if (painters > 0) {
    try {
      writer_ = std::make_unique<pipeline::ThreadedWriter>(file, title, textColors, painters);
    } catch (const std::system_error&) {
      // Too few threads to be had: the pages are painted here.
    } catch (const std::bad_alloc&) {
    }
  }
  if (!writer_) {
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
