// The engine's exports, which count against the same limit as its prints.
#include "engine/pqEngine.h"
#include "output/dataExport.h"

namespace pq::pqEngine {
namespace {

pqOutput::ExportSource SourceOf(TpqEngine& engine) {
  return {.name = engine.Template().TemplateName,
          .master = engine.MasterSet(),
          .detail = engine.DetailSet(),
          .masterMap = &engine.MasterCaptions(),
          .detailMap = &engine.DetailCaptions()};
}

}  // namespace

void TpqEngine::ExportFromPreview() {
  if (PrintLimitReached()) return;
  GenerateAgainAfterPrint();
  if (Windows().ShowPageExport(content_, TotalPages())) IncExportTimes();
}

void TpqEngine::ExportData() {
  if (!PrintLimitReached() && pqOutput::ExportData(SourceOf(*this))) IncExportTimes();
}

void TpqEngine::ExportDataToFile(const Path& file) {
  if (PrintLimitReached()) return;
  pqOutput::ExportToFile(SourceOf(*this), file);
  IncExportTimes();
}

}  // namespace pq::pqEngine
