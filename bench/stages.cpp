// Where the time of a print goes: bench_stages [Google Benchmark's options] ROWS
// Run a copy that lies in an installation with the ledger's styles, with PQ_PRINT_DIR set.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/workload.h"
#include "engine/pqEngine.h"

namespace pq::ledger {
namespace {

using pqEngine::SaveFiles;
using pqEngine::TpqEngine;

// What VorelLoadData does, and what the output command then reads back.
void Load(benchmark::State& state, int rowCount) {
  const std::u16string document = Document("plain", rowCount).ToUtf16();
  for (auto _ : state) {
    TpqEngine().LoadDataText(Text::FromUtf16(document), SaveFiles::kYes);
    TpqEngine reader;
    reader.LoadMasterFile();
    reader.LoadDetailFile();
  }
}

std::unique_ptr<TpqEngine> LoadedEngine(std::string_view variant, int rowCount) {
  auto engine = std::make_unique<TpqEngine>();
  engine->ShowPrintDialog = false;
  engine->SetTemplateName(Text::FromUtf8(variant));
  engine->LoadDataText(Document(variant, rowCount), SaveFiles::kNo);
  return engine;
}

// From the delivered rows to the stored pages.
void Generate(benchmark::State& state, std::string_view variant, int rowCount) {
  const auto engine = LoadedEngine(variant, rowCount);
  for (auto _ : state) {
    engine->ResetState();
    engine->Prepare();
  }
}

// From the stored pages to the PDF in the printer's folder.
void Draw(benchmark::State& state, std::string_view variant, int rowCount) {
  const auto engine = LoadedEngine(variant, rowCount);
  engine->Prepare();
  for (auto _ : state) engine->PrintPages();
}

// From the delivered rows to the PDF, each page drawn while the next is laid out.
void Print(benchmark::State& state, std::string_view variant, int rowCount) {
  const auto engine = LoadedEngine(variant, rowCount);
  for (auto _ : state) {
    engine->ResetState();
    engine->DoPrint();
  }
}

void Register(int rowCount) {
  benchmark::RegisterBenchmark("load", Load, rowCount);
  for (const StyleVariant& variant : StyleVariants()) {
    benchmark::RegisterBenchmark(fmt::format("generate/{}", variant.name).c_str(), Generate,
                                 variant.name, rowCount);
  }
  for (const std::string_view variant : {"plain", "colored"}) {
    benchmark::RegisterBenchmark(fmt::format("draw/{}", variant).c_str(), Draw, variant, rowCount);
  }
  benchmark::RegisterBenchmark("print/plain", Print, "plain", rowCount);
}

}  // namespace
}  // namespace pq::ledger

int main(int argc, char** argv) {
  benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    fmt::print(stderr, "usage: bench_stages [--benchmark_...] ROWS\n");
    return 2;
  }
  pq::ledger::Register(std::atoi(argv[1]));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
