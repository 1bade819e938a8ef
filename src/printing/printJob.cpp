/*
 * Gathers a job's pages in a PDF under the temporary folder, then submits the finished file to the
 * spooler or copies it to the output file. Send reads the file by name, so Finish has to complete
 * it first. The job owns the file from construction to destruction.
 */
#include "printing/printJob.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/leftovers.h"

namespace pq::pqPrinters {

PrintJob::TemporaryFile::TemporaryFile() {
  std::error_code error;
  Path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  // Those of a process that was killed would lie there for good.
  files::SweepLeftoversOnce(folder, "", ".pdf");
  const Path name = folder / (files::OwnedName() + ".pdf");
  // O_EXCL makes the call fail if the name exists already, so that no other file is ever written
  // over.
  if (!files::Descriptor(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600))
           .IsOpen()) {
    const int code = errno;
    throw files::EFileError("创建文件"_t, name, code);
  }
  name_ = name;
}

PrintJob::TemporaryFile::~TemporaryFile() {
  std::error_code ignored;
  std::filesystem::remove(name_, ignored);
}

// The members are built in the order of their declaration, so file_ and ticket_ are ready when
// document_ takes the name and title from them.
PrintJob::PrintJob(std::string printer, spooler::Ticket ticket, canvas::TextColors textColors,
                   canvas::Painting painting, Path outputFile)
    : printer_(std::move(printer)),
      ticket_(std::move(ticket)),
      outputFile_(std::move(outputFile)),
      document_(std::in_place, file_.Name(), ticket_.title, textColors, painting) {}

void PrintJob::NewPage() {
  // The ticket keeps the paper upright, so a landscape page of 2100 x 2970 opens as 2970 x 2100.
  const Size paper = ticket_.paperSize;
  page_ = &document_->NewPage(ticket_.landscape ? Size{paper.height, paper.width} : paper);
}

void PrintJob::MapPage(Size pagePixels) {
  if (page_) document_->MapPage(pagePixels);
}

void PrintJob::Finish() {
  // PageCount, NewPage and MapPage reach into document_, so none of them may be called once it is
  // reset.
  document_->Finish();
  document_.reset();  // Hundreds of jobs may be waiting.
}

void PrintJob::Send() {
  if (!outputFile_.empty()) return files::Copy(file_.Name(), outputFile_);
  WithErrorPrefix<spooler::ESpoolerError>(
      Format("无法把打印任务发送到打印机“%s”："_t, Text::FromUtf8(printer_)),
      [&] { spooler::Current().Submit(printer_, ticket_, file_.Name()); });
}

}  // namespace pq::pqPrinters
