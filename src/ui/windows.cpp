/*
 * Connects the engine to the user interface: each virtual call of EngineWindows goes unchanged to
 * the form or dialog that does the work, and its result goes straight back.
 */
#include "ui/windows.h"

#include "ui/designer/fuDesign.h"
#include "ui/dialogs/fuExportXLS.h"
#include "ui/dialogs/fuPrintDialog.h"
#include "ui/preview/fuPreview.h"

namespace pq::ui {
namespace {

class Forms final : public pqEngine::EngineWindows {
 public:
  std::optional<pqOutput::JobOptions> AskPrintOptions(
      pqPrinters::TpqPrinter& printer, const pqOutput::PrintRequest& request) override {
    return fuPrintDialog::AskPrintOptions(printer, request);
  }

  bool ShowPageExport(pqModel::TpqContent& pages, int pageCount) override {
    return fuExportXLS::ShowPageExport(pages, pageCount);
  }

  void ShowPreview(pqEngine::TpqEngine& engine, pqEngine::ShowStyles showStyles) override {
    fuPreview::ShowPreview(engine, showStyles);
  }

  void ShowDesigner(pqEngine::TpqEngine& engine) override { fuDesign::ShowDesigner(engine); }
};

}  // namespace

pqEngine::EngineWindows& Windows() {
  // constinit makes the compiler reject a Forms that needs code at run time to construct, so this
  // works however early it is called.
  static constinit Forms forms;
  return forms;
}

}  // namespace pq::ui
