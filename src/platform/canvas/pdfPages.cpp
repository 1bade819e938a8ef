/*
 * Paints pages through a PainterCanvas onto Qt's PDF writer, whose bytes pass through SinkDevice
 * into a PdfSink. The sink stores them in pieces and keeps the first failure, which NewPage,
 * Finish and Complete rethrow once Qt has returned. After PdfPages::Finish the sink still needs
 * Complete, which stores the last piece.
 */
#include "platform/canvas/pdfPages.h"

#include <QIODevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

#include "platform/canvas/pdfDocument.h"
#include "platform/files/files.h"
#include "platform/text/qtText.h"

namespace pq::canvas {
namespace {

constexpr double kTenthsPerInch = 254;

QPageLayout LayoutOf(Size paper) {
  RequirePrintablePaper(paper);
  // A4, 2100 by 2970 tenths, becomes 595 by 842 points. Paper of 1 tenth would round to 0, hence
  // the minimum.
  const auto points = [](int tenths) { return std::max(1, qRound(tenths * 72 / kTenthsPerInch)); };
  const QPageSize size(QSize(points(paper.width), points(paper.height)), {}, QPageSize::ExactMatch);
  return {size, QPageLayout::Portrait, QMarginsF()};
}

// Hands what Qt writes to a sink.
class SinkDevice final : public QIODevice {
 public:
  explicit SinkDevice(PdfSink& sink) : sink_(sink) { open(WriteOnly | Unbuffered); }

  bool isSequential() const override { return true; }

 private:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // The full size is reported even after a failure, which waits in the sink.
    sink_.Write({data, static_cast<size_t>(size)});
    return size;
  }

  PdfSink& sink_;
};

// A writer that can be dropped without ending its document: what Qt writes at the end allocates
// much, and a document that is abandoned, after a failure too, needs none of it.
class DroppableWriter final : public QPdfWriter {
 public:
  using QPdfWriter::QPdfWriter;

  void Drop(QPainter& painter) {
    if (!painter.isActive()) return;
    // With the engine inactive, end() skips the engine's own ending, and with it the count of
    // painters, which is therefore cleared by hand.
    painter.paintEngine()->setActive(false);
    painter.end();
    painters = 0;
  }
};

}  // namespace

void PdfSink::Write(ByteView bytes) {
  constexpr size_t kPieceSize = 256 << 10;
  pending_.append(bytes);
  if (pending_.size() >= kPieceSize) Drain();
}

void PdfSink::Complete() {
  Drain();
  ThrowIfFailed();
  isComplete_ = true;
}

void PdfSink::ThrowIfFailed() const {
  if (failure_) std::rethrow_exception(failure_);
}

void PdfSink::Drain() {
  try {
    if (!failure_) Store(pending_);
  } catch (const std::exception&) {
    failure_ = std::current_exception();
  }
  // Cleared after a failure too, so that memory does not grow while Qt goes on writing.
  pending_.clear();
}

FileSink::FileSink(Path file) : file_(std::move(file)) {
  // Not caught by the sink: a file that cannot be created fails the constructor.
  files::Current().Write(file_, "", files::Durability::kCached);
}

FileSink::~FileSink() {
  std::error_code ignored;
  if (!IsComplete()) std::filesystem::remove(file_, ignored);
}

void FileSink::Store(ByteView piece) { files::Current().Append(file_, "", piece); }

std::optional<double> ScaleToFit(Size paper, Size pagePixels) {
  if (pagePixels.width < 1 || pagePixels.height < 1) return std::nullopt;
  // The tighter direction decides. With 96 for kScreenDpi, paper of 2540 by 2540 and 1920 by 960
  // pixels give 1.323 tenths a pixel, a scale of 0.5.
  const double tenthsPerPixel = std::min(static_cast<double>(paper.width) / pagePixels.width,
                                         static_cast<double>(paper.height) / pagePixels.height);
  return tenthsPerPixel * kScreenDpi / kTenthsPerInch;
}

// The order of members matters: each uses those above it and is destroyed before them.
struct PdfPages::Writer {
  Writer(PdfSink& target, const Text& title, TextColors textColors)
      : sink(target), device(target), pdf(&device), canvas(painter, Surface::kPaper, textColors) {
    pdf.setTitle(pq::ToQt(title));
    pdf.setCreator("Pressel");
    pdf.setResolution(kScreenDpi);
  }

  PdfSink& sink;
  SinkDevice device;
  DroppableWriter pdf;
  QPainter painter;
  PainterCanvas canvas;
};

PdfPages::PdfPages(PdfSink& sink, const Text& title, TextColors textColors)
    : writer_(std::make_unique<Writer>(sink, title, textColors)) {}

// Never writes: a document that was not finished is dropped.
PdfPages::~PdfPages() { writer_->pdf.Drop(writer_->painter); }

PainterCanvas& PdfPages::NewPage(Size paper) {
  Assert(pageCount_ == 0 || writer_->painter.isActive());
  // Paper that is refused throws here, before the current page is touched.
  const QPageLayout layout = LayoutOf(paper);
  // Flushes the page before, which must happen while that page is still the current one.
  writer_->canvas.SetScale(1);
  if (paper != paper_) writer_->pdf.setPageLayout(layout);
  const bool hasBegun =
      pageCount_ == 0 ? writer_->painter.begin(&writer_->pdf) : writer_->pdf.newPage();
  // Checked first, so that a failed write is reported by its own cause rather than by the general
  // message.
  writer_->sink.ThrowIfFailed();
  if (!hasBegun) throw Exception("无法生成 PDF 页面"_t);
  paper_ = paper;
  ++pageCount_;
  return writer_->canvas;
}

void PdfPages::MapPage(Size pagePixels) {
  if (pageCount_ == 0) return;
  if (const std::optional<double> scale = ScaleToFit(paper_, pagePixels)) {
    writer_->canvas.SetScale(*scale);
  }
}

void PdfPages::Finish() {
  Assert(writer_->painter.isActive());
  // The last page's marks must be painted before end() closes the document.
  writer_->canvas.Flush();
  if (!writer_->painter.end()) throw Exception("无法生成 PDF 文件"_t);
  writer_->sink.ThrowIfFailed();
}

}  // namespace pq::canvas
