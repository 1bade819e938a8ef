#include "platform/spooler/folderPrinter.h"

#include <fmt/chrono.h>

#include <chrono>
#include <mutex>

#include "platform/core/scope.h"
#include "platform/files/files.h"
#include "platform/files/leftovers.h"

namespace pq::spooler {
namespace {

using Moment = std::chrono::sys_time<std::chrono::microseconds>;

constexpr int kLastStandardPaperId = 68;
constexpr int kUnassignedPaperIds[] = {48, 49};

// Later than any before it in this process, even when the clock is set back.
Moment NextMoment() {
  static auto* const mutex = new std::mutex;
  static Moment last;
  const std::lock_guard lock(*mutex);
  const Moment now = std::chrono::floor<Moment::duration>(std::chrono::system_clock::now());
  return last = std::max(now, last + Moment::duration(1));
}

std::string JobFileName(Moment moment, int copies) {
  const auto second = std::chrono::floor<std::chrono::seconds>(moment);
  return fmt::format("{:%Y%m%d-%H%M%S}-{:06}{}.pdf", fmt::gmtime(second.time_since_epoch().count()),
                     (moment - second).count(), copies > 1 ? fmt::format("-x{}", copies) : "");
}

// The clock gives the order, so the folder is never listed and may grow without slowing a job down.
// For the same reason these names do not go through the lookup that ignores case.
void Deliver(const Path& folder, int copies, ByteView content) {
  files::FileSystem& fileSystem = files::Current();
  std::error_code ignored;
  const Path partial = folder / ("." + files::OwnedName() + ".part");
  const OnExit cleanUp([&] { std::filesystem::remove(partial, ignored); });
  fileSystem.MakeFolder(folder);
  files::SweepLeftoversOnce(folder, ".", ".part");
  fileSystem.Write(partial, content, files::Durability::kCached);

  const files::FolderLock lock(folder);
  Path file;
  do {
    file = folder / JobFileName(NextMoment(), copies);
  } while (std::filesystem::exists(file, ignored));
  fileSystem.Rename(partial, file);
}

}  // namespace

Capabilities FolderCapabilities() {
  Capabilities capabilities;
  for (int id = 1; id <= kLastStandardPaperId; ++id) {
    if (std::ranges::count(kUnassignedPaperIds, id) == 0) capabilities.papers.push_back({.id = id});
  }
  return capabilities;
}

PrinterState FolderState(const Path& folder) {
  return {.driver = "PDF"_t, .location = FromPath(folder), .comment = "打印到文件夹"_t};
}

void DeliverToFolder(const Path& folder, const Ticket& ticket, const Path& pdf) {
  WithErrorPrefix<ESpoolerError>(
      Text(), [&] { Deliver(folder, ticket.copies, files::Current().Read(pdf)); });
}

}  // namespace pq::spooler
