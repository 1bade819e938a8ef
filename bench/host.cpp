// The program that is measured: a host that knows only the public headers and libpqcore.so.
//   bench_host DOCUMENT print          prints it
//   bench_host DOCUMENT export         exports its data to ledger.xls in the current folder
//   bench_host DOCUMENT batch COUNT    prints it COUNT times with the style "plain", and writes for
//                                      each bill when it arrived (s) and the resident memory (KiB)
// DOCUMENT is a file of JSON in UTF-16.
#include <poll.h>
#include <pq/exports.h>
#include <pq/pqReportIntf.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

void Check(bool succeeded, const char* failure) {
  if (!succeeded) throw std::runtime_error(failure);
}

std::u16string ReadDocument(const char* file) {
  const auto size = std::filesystem::file_size(file);
  std::u16string text(size / sizeof(char16_t), u'\0');
  std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(text.data()), size);
  return text;
}

void Load(const std::u16string& document) {
  Check(VorelLoadData(document.c_str(), 0) == 0, "the document was refused");
}

long ResidentKiB() {
  long mapped = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> mapped >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// Returns how many more bills have arrived in the watched folder.
int AwaitBills(int watcher) {
  constexpr int kPatienceMs = 60'000;
  pollfd request{watcher, POLLIN};
  Check(poll(&request, 1, kPatienceMs) == 1, "the batch has stopped");
  alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
  const ssize_t size = read(watcher, events, sizeof events);
  int count = 0;
  for (ssize_t at = 0; at < size; ++count) {
    at += sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(events + at)->len;
  }
  return count;
}

void PrintBatch(const std::u16string& document, int count) {
  const char* const folder = std::getenv("PQ_PRINT_DIR");
  const int watcher = inotify_init();
  Check(folder && inotify_add_watch(watcher, folder, IN_MOVED_TO) >= 0,
        "PQ_PRINT_DIR cannot be watched");

  pq::IpqReport* report = nullptr;
  CreateReport(&report);
  report->SetTemplateName({5, "plain"});
  Check(report->BeginBatchPrint(), "the batch was refused");
  for (int bill = 0; bill < count; ++bill) Load(document);
  const Clock::time_point start = Clock::now();
  report->EndBatchPrint();
  report->Release();

  for (int printed = 0; printed < count;) {
    for (int arrived = AwaitBills(watcher); arrived > 0; --arrived, ++printed) {
      const std::chrono::duration<double> elapsed = Clock::now() - start;
      std::printf("%f %ld\n", elapsed.count(), ResidentKiB());
    }
  }
}

}  // namespace

int main(int argc, char** argv) try {
  const std::string_view action = argc > 2 ? argv[2] : "";
  if (action == "print") {
    Load(ReadDocument(argv[1]));
    VorelInvoke(u"PrintWithoutDialog", u"{}");
  } else if (action == "export") {
    Load(ReadDocument(argv[1]));
    VorelInvoke(u"ExportDataByName", uR"({"ExportFullName": "ledger.xls"})");
  } else if (action == "batch" && argc == 4) {
    PrintBatch(ReadDocument(argv[1]), std::stoi(argv[3]));
  } else {
    std::fputs("usage: bench_host DOCUMENT print | export | batch COUNT\n", stderr);
    return 2;
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
