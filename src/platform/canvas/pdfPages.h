// What a PDF document is written with: Qt's PDF writer, over sinks of ours. Private to this folder.
#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "platform/canvas/painterCanvas.h"
#include "platform/files/path.h"

namespace pq::canvas {

// The pieces, in bytes, in which sinks write to their files.
inline constexpr size_t kPdfPieceSize = 256 << 10;

// Where the bytes of a PDF go. Qt neither looks at write errors nor lets exceptions pass, so the
// first failure is kept for later.
class PdfSink {
 public:
  virtual ~PdfSink() = default;

  // Never throws.
  virtual void Write(ByteView bytes) = 0;

  void ThrowIfFailed() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 protected:
  void Keep(std::exception_ptr failure) {
    if (!failure_) failure_ = std::move(failure);
  }
  bool HasFailed() const { return failure_ != nullptr; }

 private:
  std::exception_ptr failure_;
};

// Appends to a file in large pieces, through the file system in charge.
class FileSink final : public PdfSink {
 public:
  // Creates or empties `file`, and removes it again unless Complete is called.
  explicit FileSink(Path file);
  ~FileSink() override;

  void Write(ByteView bytes) override;
  // Writes what is pending and throws the first failure.
  void Complete();

 private:
  void Drain();

  const Path file_;
  Bytes pending_;
  bool isComplete_ = false;
};

// Units of the painter per page pixel, so that `pagePixels` just fit the whole of `paper`; nothing
// for an empty size.
std::optional<double> ScaleToFit(Size paper, Size pagePixels);

// What a PdfDocument writes with.
class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;
  virtual Canvas& NewPage(Size paper) = 0;
  virtual void MapPage(Size pagePixels) = 0;
  virtual int PageCount() const = 0;
  virtual void Finish() = 0;
};

// Pages painted with QPdfWriter into a sink, from the thread that made them.
class PdfPages {
 public:
  PdfPages(PdfSink& sink, const Text& title, TextColors textColors);
  ~PdfPages();

  // Ends the page before and begins one of `paper`, as PdfDocument::NewPage does, at scale 1.
  PainterCanvas& NewPage(Size paper);
  const Size& Paper() const { return paper_; }
  int PageCount() const { return pageCount_; }
  // Writes the end of the file into the sink. There must be a page.
  void Finish();

 private:
  struct Writer;

  std::unique_ptr<Writer> writer_;
  Size paper_;
  int pageCount_ = 0;
};

}  // namespace pq::canvas
