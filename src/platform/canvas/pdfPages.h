// What a PDF document is written with: Qt's PDF writer, over sinks of ours. Private to this folder
// and the pipeline's.
#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "platform/canvas/painterCanvas.h"
#include "platform/files/path.h"

namespace pq::canvas {

// Where the bytes of a PDF go, gathered into pieces of 256 KiB. Qt neither looks at write errors
// nor lets exceptions pass, so the first failure is kept for later.
class PdfSink {
 public:
  virtual ~PdfSink() = default;

  // Never throws.
  void Write(ByteView bytes);
  // Stores what is pending and throws the first failure.
  void Complete();
  void ThrowIfFailed() const;

 protected:
  // Throws when it fails.
  virtual void Store(ByteView piece) = 0;
  bool IsComplete() const { return isComplete_; }

 private:
  void Drain();

  Bytes pending_;
  std::exception_ptr failure_;
  bool isComplete_ = false;
};

// Appends to a file through the file system in charge.
class FileSink final : public PdfSink {
 public:
  // Creates or empties `file`, and removes it again unless Complete succeeds.
  explicit FileSink(Path file);
  ~FileSink() override;

 private:
  void Store(ByteView piece) override;

  const Path file_;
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
  // As PdfDocument::MapPage does; nothing before the first page.
  void MapPage(Size pagePixels);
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
