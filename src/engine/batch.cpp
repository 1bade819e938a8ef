// Batch printing: the queue of the process, and the worker that prints it.
#include <deque>
#include <mutex>

#include "engine/pqEngine.h"
#include "foundation/vlMethodThread.h"
#include "output/printerOutput.h"
#include "platform/core/scope.h"
#include "platform/desktop/application.h"
#include "platform/desktop/shutdown.h"
#include "printing/printerSetup.h"

namespace pq::pqEngine {
namespace {

using vlClasses::TvlExecuteMethodThread;

struct Batch {
  enum class State { kNone, kOpen, kPrinting };

  std::mutex mutex;
  State state = State::kNone;
  std::deque<Text> documents;
  std::weak_ptr<TpqEngine> opener;
  // Stays after its work, until the next batch or the end of the process waits for it.
  std::unique_ptr<TvlExecuteMethodThread> worker;
};

Batch& TheBatch() {
  static auto* const batch = new Batch;
  return *batch;
}

bool OpenBatch(std::weak_ptr<TpqEngine> opener) {
  Batch& batch = TheBatch();
  std::unique_ptr<TvlExecuteMethodThread> formerWorker;  // Joined after the lock is given up.
  const std::lock_guard lock(batch.mutex);
  if (batch.state != Batch::State::kNone) return false;
  batch.state = Batch::State::kOpen;
  batch.opener = std::move(opener);
  formerWorker = std::move(batch.worker);
  return true;
}

// False when there is no batch.
// A lent document is copied only where it is kept for later.
bool Enqueue(const pqDataReader::JsonDocument& document) {
  Batch& batch = TheBatch();
  const std::lock_guard lock(batch.mutex);
  if (batch.state == Batch::State::kPrinting) throw Exception(BatchStillPrinting());
  if (batch.state == Batch::State::kOpen) batch.documents.push_back(document.ToText());
  return batch.state == Batch::State::kOpen;
}

std::optional<Text> TakeNextDocument() {
  Batch& batch = TheBatch();
  const std::lock_guard lock(batch.mutex);
  if (batch.documents.empty()) return std::nullopt;
  Text document = std::move(batch.documents.front());
  batch.documents.pop_front();
  return document;
}

// The store goes too: the next one is made for the mode, by the thread that will use it.
void SwitchBatchMode(TpqEngine& engine, bool on) {
  engine.SetBatchMode(on);
  engine.FreeTemplateStore();
}

}  // namespace

const Text& BatchStillPrinting() { return "上次批量打印未完成，请先等待"_t; }

bool TpqEngine::BeginBatchPrint() {
  if (!OpenBatch(weak_from_this())) {
    vlUtils::ShowError(BatchStillPrinting());
    return false;
  }
  SwitchBatchMode(*this, true);
  return true;
}

void TpqEngine::LoadData(pqDataReader::JsonDocument document, SaveFiles save) {
  if (!Enqueue(document)) LoadDataText(std::move(document), save);
}

void TpqEngine::EndBatchPrint() {
  Batch& batch = TheBatch();
  const std::lock_guard lock(batch.mutex);
  if (batch.state == Batch::State::kNone) throw Exception("批量打印未开始"_t);
  if (batch.state == Batch::State::kPrinting) throw Exception(BatchStillPrinting());

  desktop::EnsureApplication();
  desktop::CallBeforeShutdown(ClearBatch);
  if (const auto opener = batch.opener.lock()) SwitchBatchMode(*opener, false);
  SwitchBatchMode(*this, true);
  ShowPrintDialog = false;
  PrinterSetup = pqPrinters::CopyOf(Setup());  // The host may go on changing its own.

  // The worker cannot take a document, nor end, before the lock is given up.
  batch.worker = std::make_unique<TvlExecuteMethodThread>(
      TvlExecuteMethodThread::Start::kAtOnce, [engine = shared_from_this()]() mutable {
        const std::shared_ptr<TpqEngine> alive = std::move(engine);
        const OnExit done([&] { alive->BatchPrintDone(); });
        alive->BatchPrintExecute();
      });
  batch.state = Batch::State::kPrinting;
  isPrintingBatch_ = true;
}

void TpqEngine::BatchPrintExecute() {
  const pqPrinters::PrinterScope ownPrinter(pqPrinters::PrinterScope::Kind::kPrivate);
  // The hook leads into the host, which expects no calls on this thread.
  const ScopedValue noHook(generationHook_, nullptr);
  try {
    while (const std::optional<Text> document = TakeNextDocument()) {
      if (!PrintBatchDocument(*document)) return;
    }
  } catch (const std::exception& error) {
    vlUtils::ShowError(MessageOf(error));
  }
}

// False after a printer problem.
bool TpqEngine::PrintBatchDocument(const Text& document) {
  LoadDataText(document, SaveFiles::kNo);
  if (PrintPOS()) return true;
  if (!pqOutput::MakePrinterReady(Template())) return false;
  DoPrint();
  return true;
}

void TpqEngine::BatchPrintDone() {
  // The last bill's pages, some of them in files, as a single print leaves none when it is done.
  ClearContent();
  SwitchBatchMode(*this, false);
  Batch& batch = TheBatch();
  const std::lock_guard lock(batch.mutex);
  batch.documents.clear();
  batch.state = Batch::State::kNone;
  isPrintingBatch_ = false;
}

void TpqEngine::ClearBatch() {
  Batch& batch = TheBatch();
  std::unique_ptr<TvlExecuteMethodThread> worker;  // Joined after the lock is given up.
  const std::lock_guard lock(batch.mutex);
  batch.documents.clear();
  if (batch.state == Batch::State::kOpen) batch.state = Batch::State::kNone;
  worker = std::move(batch.worker);
}

}  // namespace pq::pqEngine
