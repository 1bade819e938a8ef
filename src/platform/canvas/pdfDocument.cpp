#include "platform/canvas/pdfDocument.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "platform/canvas/painterCanvas.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "platform/text/qtText.h"

namespace pq::canvas {
namespace {

constexpr double kTenthsPerInch = 254;
// The 200 inches that PDF allows.
constexpr int kMaxPaperSide = 50800;

// Appends to a file in large pieces. Qt neither looks at write errors nor lets exceptions pass, so
// the first failure is kept for later.
class FileSink final : public QIODevice {
 public:
  explicit FileSink(Path file) : file_(std::move(file)) {
    files::Current().Write(file_, "", files::Durability::kCached);
    open(WriteOnly | Unbuffered);
  }
  ~FileSink() override {
    std::error_code ignored;
    if (!isComplete_) std::filesystem::remove(file_, ignored);
  }

  void ThrowIfFailed() const {
    if (failure_) std::rethrow_exception(failure_);
  }

  void Complete() {
    Drain();
    ThrowIfFailed();
    isComplete_ = true;
  }

  bool isSequential() const override { return true; }

 private:
  static constexpr size_t kPieceSize = 256 << 10;

  qint64 readData(char*, qint64) override { return -1; }

  qint64 writeData(const char* data, qint64 size) override {
    pending_.append(data, size);
    if (pending_.size() >= kPieceSize) Drain();
    return size;
  }

  void Drain() {
    try {
      if (!failure_) files::Current().Append(file_, "", pending_);
    } catch (const std::exception&) {
      failure_ = std::current_exception();
    }
    pending_.clear();
  }

  const Path file_;
  Bytes pending_;
  std::exception_ptr failure_;
  bool isComplete_ = false;
};

QPageLayout LayoutOf(Size paper) {
  RequirePrintablePaper(paper);
  const auto points = [](int tenths) { return std::max(1, qRound(tenths * 72 / kTenthsPerInch)); };
  const QPageSize size(QSize(points(paper.width), points(paper.height)), {}, QPageSize::ExactMatch);
  return {size, QPageLayout::Portrait, QMarginsF()};
}

}  // namespace

void RequirePrintablePaper(Size paper) {
  if (std::min(paper.width, paper.height) < 1 ||
      std::max(paper.width, paper.height) > kMaxPaperSide) {
    throw Exception(
        Format("纸张大小无效：%.1f × %.1f 毫米"_t, paper.width / 10.0, paper.height / 10.0));
  }
}

class PdfDocument::Writer {
 public:
  Writer(const Path& file, const Text& title, TextColors textColors)
      : sink_(file), pdf_(&sink_), canvas_(painter_, Surface::kPaper, textColors) {
    pdf_.setTitle(pq::ToQt(title));
    pdf_.setCreator("Pressel");
    pdf_.setResolution(kScreenDpi);
  }

  Canvas& NewPage(Size paper) {
    Assert(pageCount_ == 0 || painter_.isActive());
    const QPageLayout layout = LayoutOf(paper);
    canvas_.SetScale(1);
    if (paper != paper_) pdf_.setPageLayout(layout);
    const bool hasBegun = pageCount_ == 0 ? painter_.begin(&pdf_) : pdf_.newPage();
    sink_.ThrowIfFailed();
    if (!hasBegun) throw Exception("无法生成 PDF 页面"_t);
    paper_ = paper;
    ++pageCount_;
    return canvas_;
  }

  void MapPage(Size pagePixels) {
    if (pagePixels.width < 1 || pagePixels.height < 1) return;
    const double tenthsPerPixel = std::min(static_cast<double>(paper_.width) / pagePixels.width,
                                           static_cast<double>(paper_.height) / pagePixels.height);
    canvas_.SetScale(tenthsPerPixel * kScreenDpi / kTenthsPerInch);
  }

  int PageCount() const { return pageCount_; }

  void Finish() {
    Assert(painter_.isActive());
    canvas_.Flush();
    if (!painter_.end()) throw Exception("无法生成 PDF 文件"_t);
    sink_.Complete();
  }

 private:
  FileSink sink_;
  QPdfWriter pdf_;
  QPainter painter_;
  PainterCanvas canvas_;
  Size paper_;
  int pageCount_ = 0;
};

PdfDocument::PdfDocument(const Path& file, const Text& title, TextColors textColors) {
  desktop::EnsureApplication();
  writer_ = std::make_unique<Writer>(file, title, textColors);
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
