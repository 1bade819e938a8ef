// Makes what the measured programs read. Run a copy that lies in the installation.
//   bench_prepare styles              stores the ledger's styles there
//   bench_prepare VARIANT ROWS FILE   writes a JSON document as UTF-16
#include <fmt/format.h>

#include "bench/workload.h"
#include "platform/files/files.h"

int main(int argc, char** argv) try {
  using namespace pq;
  if (argc == 2 && argv[1] == std::string_view("styles")) {
    ledger::StoreStyles();
  } else if (argc == 4) {
    const std::u16string text = ledger::Document(argv[1], std::atoi(argv[2])).ToUtf16();
    files::ReplaceAtomically(
        argv[3], {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)},
        files::Durability::kCached);
  } else {
    fmt::print(stderr, "usage: bench_prepare styles | VARIANT ROWS FILE\n");
    return 2;
  }
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
