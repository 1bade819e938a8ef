#include "platform/pipeline/pdfPainters.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/canvas/pdfDocument.h"
#include "platform/core/memory.h"
#include "platform/files/descriptor.h"
#include "platform/files/fileSystem.h"
#include "platform/files/leftovers.h"
#include "platform/pipeline/handOff.h"
#include "platform/pipeline/pdfJoin.h"

namespace pq::pipeline {
namespace {

using canvas::PainterCanvas;
using canvas::PdfPages;
using canvas::PdfSink;
using canvas::TextColors;

// A file without a name in the folder of `file`: it goes with its descriptor, also when the
// process is killed.
files::Descriptor UnnamedFileBeside(const Path& file) {
  const Path folder = file.has_parent_path() ? file.parent_path() : Path(".");
  files::Descriptor part(open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (!part.IsOpen() && (errno == EOPNOTSUPP || errno == EISDIR)) {
    // A file system without such files: a name that a later process may sweep, removed at once.
    const Path named = folder / (files::OwnedName() + ".pdf");
    part = files::Descriptor(open(named.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
    if (part.IsOpen()) unlink(named.c_str());
  }
  if (!part.IsOpen()) throw files::EFileError("创建文件"_t, file, errno);
  return part;
}

// Writes a part into such a file. Failures name the document's file.
class PartSink final : public PdfSink {
 public:
  PartSink(const files::Descriptor& part, const Path& file) : part_(part), file_(file) {}

 private:
  void Store(ByteView piece) override { files::WriteAll(part_, file_, piece); }

  const files::Descriptor& part_;
  const Path& file_;
};

// The whole part, which its painter has written.
Bytes ReadWhole(const files::Descriptor& part, const Path& file) {
  if (lseek(part.Number(), 0, SEEK_SET) != 0) throw files::EFileError("读取文件"_t, file, errno);
  return files::ReadAll(part, file);
}

}  // namespace

size_t PainterFor(std::span<const size_t> waitingPages, size_t turn) {
  if (waitingPages[turn] < HandOff<ThreadedWriter::Page>::kCapacity) return turn;
  size_t chosen = turn;
  for (size_t step = 1; step < waitingPages.size(); ++step) {
    const size_t painter = (turn + step) % waitingPages.size();
    if (waitingPages[painter] < waitingPages[chosen]) chosen = painter;
  }
  return chosen;
}

PartsToJoin PartsOf(std::span<const int> painterOfPage, int painterCount) {
  std::vector<int> pagesOfPainter(painterCount, 0);
  for (const int painter : painterOfPage) ++pagesOfPainter[painter];
  PartsToJoin parts;
  std::vector<int> partOfPainter(painterCount, -1);
  for (int painter = 0; painter < painterCount; ++painter) {
    if (pagesOfPainter[painter] == 0) continue;
    partOfPainter[painter] = static_cast<int>(parts.painters.size());
    parts.painters.push_back(painter);
  }
  std::ranges::fill(pagesOfPainter, 0);
  for (const int painter : painterOfPage) {
    parts.pages.push_back({partOfPainter[painter], pagesOfPainter[painter]++});
  }
  return parts;
}

// A thread that paints pages into a part file, and the pages that wait for it.
class ThreadedWriter::Painter {
 public:
  Painter(const Path& file, const Text& title, TextColors textColors)
      : file_(file),
        part_(UnnamedFileBeside(file)),
        thread_([this, title, textColors] { Run(title, textColors); }) {}

  ~Painter() {
    pages_.Stop();
    if (thread_.joinable()) thread_.join();
    pages_.Clear();
  }

  // Waits while pages wait, and throws the failure of an earlier page.
  void Add(Page page) { pages_.Give(std::move(page)); }

  size_t WaitingPages() const { return pages_.WaitingCount(); }

  // Waits for the pages and the end of the part, and throws the first failure.
  void Finish() {
    pages_.Finish();
    thread_.join();
    pages_.Clear();
    if (const std::exception_ptr failure = pages_.Failure()) std::rethrow_exception(failure);
  }

  // After Finish.
  Bytes Part() const { return ReadWhole(part_, file_); }

 private:
  void Run(const Text& title, TextColors textColors) {
    try {
      PartSink sink(part_, file_);
      PdfPages pages(sink, title, textColors);
      while (std::optional<Page> page = pages_.Take()) {
        PainterCanvas& canvas = pages.NewPage(page->paper);
        for (const Page::Stretch& stretch : page->stretches) {
          canvas.SetScale(stretch.scale);
          canvas.DrawRecording(stretch.marks);
        }
        pages_.GiveBack(std::move(*page));
      }
      if (pages.PageCount() > 0 && pages_.IsFinished()) {
        // Embedding the fonts takes several MiB for a moment, which the free memory of the pages
        // cannot hold once it is spread over every thread's heap: it goes back to the system first.
        // The painters finish one after the other, so each does this for its own part.
        ReturnFreeMemory();
        pages.Finish();
        sink.Complete();
      }
    } catch (...) {
      pages_.Fail(std::current_exception());
    }
  }

  const Path file_;
  const files::Descriptor part_;
  // From the thread that records them.
  pipeline::HandOff<Page> pages_;
  // Last, so that it starts when all else is ready.
  std::thread thread_;
};

ThreadedWriter::ThreadedWriter(const Path& file, const Text& title, TextColors textColors,
                               int painterCount)
    : sink_(file), recorder_(textColors) {
  Assert(painterCount > 0);
  for (int i = 0; i < painterCount; ++i) {
    painters_.push_back(std::make_unique<Painter>(file, title, textColors));
  }
}

ThreadedWriter::~ThreadedWriter() = default;

canvas::Canvas& ThreadedWriter::NewPage(Size paper) {
  canvas::RequirePrintablePaper(paper);
  if (page_) HandOver();
  page_.emplace(Page{paper, {}});
  scale_ = 1;
  ++pageCount_;
  return recorder_.Canvas();
}

void ThreadedWriter::MapPage(Size pagePixels) {
  if (!page_) return;
  const std::optional<double> scale = canvas::ScaleToFit(page_->paper, pagePixels);
  if (!scale) return;
  EndStretch();
  scale_ = *scale;
}

void ThreadedWriter::Finish() {
  Assert(page_.has_value());
  HandOver();
  for (const auto& painter : painters_) painter->Finish();
  const PartsToJoin parts = PartsOf(painterOfPage_, static_cast<int>(painters_.size()));
  JoinPdfs(
      static_cast<int>(parts.painters.size()),
      [&](int part) { return painters_[parts.painters[part]]->Part(); }, parts.pages,
      [&](ByteView piece) { sink_.Write(piece); });
  sink_.Complete();
}

void ThreadedWriter::EndStretch() { page_->stretches.push_back({scale_, recorder_.Take()}); }

void ThreadedWriter::HandOver() {
  EndStretch();
  std::vector<size_t> waitingPages;
  for (const auto& painter : painters_) waitingPages.push_back(painter->WaitingPages());
  const size_t painter = PainterFor(waitingPages, (pageCount_ - 1) % painters_.size());
  painterOfPage_.push_back(static_cast<int>(painter));
  painters_[painter]->Add(*std::exchange(page_, std::nullopt));
}

}  // namespace pq::pipeline
