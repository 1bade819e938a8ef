// The engine: one style and one bill's data, and the pages that come of them.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "base/pqProgressor.h"
#include "engine/data/reportData.h"
#include "engine/engineWindows.h"
#include "engine/errors.h"
#include "engine/processState.h"
#include "engine/styles/styleSession.h"
#include "model/pqModel.h"
#include "platform/variant/interfaces.h"
#include "pq/pqReportIntf.h"

namespace pq::pqOutput {
struct Printout;
}

namespace pq::pqEngine {

enum class TemplateToo { kNo, kYes };

// The refusal of whatever has to wait for the end of a batch.
const Text& BatchStillPrinting();

// Preparation is lazy: the style is loaded, the data are opened and the pages are generated only
// when something has made them stale, so pages that the user has corrected stay as they are.
// Whoever edits Template() calls Invalidate. An engine serves one thread at a time.
class TpqEngine : public std::enable_shared_from_this<TpqEngine> {
 public:
  TpqEngine();
  TpqEngine(const TpqEngine&) = delete;
  TpqEngine& operator=(const TpqEngine&) = delete;

  // What the facade hands in for the next print, and what came of the last one.
  bool ShowPrintDialog = true;
  bool PrintWithoutDialog = false;
  Ref<IpqPrinterSetup> PrinterSetup;  // The first print makes one when there is none.
  std::atomic<int> PagesPrinted = 0;

  // The template and its styles; see StyleSession.

  // Both objects live as long as the engine.
  pqModel::TpqTemplate& Template() { return styles_.Template(); }
  pqModel::TpqContent& Content() { return content_; }

  // With its extension; empty until it is set.
  const Text& TemplateName() const { return styles_.TemplateName(); }
  // Throws for a name that no template can have. The present name, in any case, changes nothing.
  void SetTemplateName(const Text& name);
  // Makes the name current and gives its style, split into bands.
  IpqTemplateIntf* GetTemplateByName(const Text& name);
  // Empties the template for a host to fill.
  IpqTemplateIntf* NewTemplateModel();
  // Stores that template as the basic style of the name in its extra text.
  void SaveTemplateModel(IpqTemplateIntf* model);

  // -1 when the template is not stored.
  int GetStyleIndex() { return styles_.GetStyleIndex(); }
  void SetStyleIndex(int index);
  bool IsStyleConfigured(int /*index*/) const { return true; }
  TextList GetStyleList() { return GetTemplateStore().GetStyleList(TemplateName()); }
  void LoadStyle(int index);
  void LoadTemplate() { LoadStyle(GetStyleIndex()); }
  void SaveStyle(int index, const Text& styleName);
  // Saves the template as the basic style.
  void SaveStyleAs(TrackCurrent track);
  // Takes over the styles that lie in the update folder; see StyleUpdate.
  void UpdateTemplates();

  // Made on first use; valid until FreeTemplateStore.
  pqStore::TpqTemplateStore& GetTemplateStore() { return styles_.GetTemplateStore(); }
  void FreeTemplateStore() { styles_.FreeTemplateStore(); }
  StoreKind GetStoreKind() const { return styles_.Kind; }
  // Refuses a kind that it does not know, and keeps the one before.
  void SetStoreKind(StoreKind kind);
  // A store that is made in batch mode leaves the templates' selected styles alone.
  bool IsBatchMode() const { return styles_.BatchMode; }
  void SetBatchMode(bool on) { styles_.BatchMode = on; }

  // The data; see ReportData. A load that fails leaves data, files and pages as they were.

  void SetMasterData(const Variant& packet);
  void SetDetailData(const Variant& packet);
  // Empty for a set that has no data yet.
  Variant GetMasterData() const { return PacketOf(data_.Master()); }
  Variant GetDetailData() const { return PacketOf(data_.Detail()); }
  void LoadMasterFile();
  void LoadDetailFile();
  // Both data files, as this process saved them last.
  void LoadSavedDocument();
  void SaveDataFiles() const { data_.SaveDataFiles(); }
  void LoadDetailFromURL(const Text& url, int dataFormat, SaveFiles save);
  // A JSON document. Also resets the print and export counts.
  // Gives up `text` as soon as it is read.
  void LoadDataText(pqDataReader::JsonDocument document, SaveFiles save);
  // Gives the detail set the expression fields that the template has now.
  void AddExpressionFields();

  pqClientDB::TpqClientDataSet& MasterSet() { return data_.Master(); }
  pqClientDB::TpqClientDataSet& DetailSet() { return data_.Detail(); }
  const CaptionMap& MasterCaptions() const { return data_.MasterCaptions(); }
  const CaptionMap& DetailCaptions() const { return data_.DetailCaptions(); }
  // The names of all fields, expression fields included.
  TextList MasterFields() const { return data_.Master().FieldNames(); }
  TextList DetailFields() const { return data_.Detail().FieldNames(); }
  // Those that the host delivered.
  TextList InitialDetailFieldNames() const { return data_.InitialDetailFieldNames(); }

  // Preparation.

  // Makes the opened data and the pages stale, and with kYes the loaded style.
  void Invalidate(TemplateToo templateToo);
  void ResetState();
  // The summary rows of a split bill are built anew by the next preparation.
  void ClearSplitSummary() { ResetState(); }
  // Whether the style had to be loaded.
  bool EnsureTemplate();
  void EnsureData();
  void OpenData();
  // Does what is missing of loading, opening and generating.
  void Prepare(pqProgressor::TpqProgressor* progress = nullptr);
  // Needs the style and the opened data. After a failure there are no pages. `sink` sees each page
  // as it is complete, and the page is stored unless it takes it; where the generation hook runs,
  // each page is stored before `sink` sees it, since generating again would run the hook again.
  void Generate(pqProgressor::TpqProgressor* progress = nullptr,
                const pqModel::PageSink& sink = {});
  // The number of pages in Content().
  int TotalPages() const { return content_.TotalPages; }

  // Runs before each generation, and may change the template for that generation alone. Its failure
  // is reported and generation goes on. An empty function sets none.
  using GenerationHook = std::function<void(TpqEngine&)>;
  void SetGenerationHook(GenerationHook hook) { generationHook_ = std::move(hook); }
  bool HasGenerationHook() const { return generationHook_ != nullptr; }

  // Pages that the host builds itself, in place of generated ones.

  IpqContentIntf* BeginContent();
  // Stores the lines as the next page and empties them.
  void NextPage();
  // The same, only when the lines are higher than the page.
  void CheckPageOverflow();

  // Gathers in the data folder what support needs to know, and tells the user what to send.
  void ReportError();

  // Printing. A guard that refuses tells the user and returns; a failure throws.

  // For the print dialog, the preview, the designer and the page export. Borrowed.
  void SetWindows(EngineWindows* windows) { windows_ = windows; }

  // Under the print-once rule, the host's limit and the printer check; a POS style goes to the POS
  // library. During PreviewContent it prints the host's pages, and needs no template.
  void Print();
  // Prepares and prints, without guards.
  void DoPrint();
  // Prints the stored pages, generated again after a print that kept none. Leaves the last one in
  // Content().
  void PrintPages(pqProgressor::TpqProgressor* progress = nullptr);
  // Generates the pages and prints each as soon as it is complete, where nobody is asked for
  // options and all pages are printed once. False, having done nothing, elsewhere. Where the print
  // did not store every page, Content() holds none afterwards, and whatever reads the pages later
  // generates them again: PrintPages, PreviewContent, PrintContent and ExportFromPreview.
  bool PrintWhileGenerating(pqProgressor::TpqProgressor& progress);
  // Prints the page that Content() holds now, within the limit.
  void PrintFromPreview();
  // Prints the style's own page, as the designer shows it.
  void PrintTemplatePage();
  void PrintContent();
  // Tells the user when it is.
  static bool PrintLimitReached();
  static void ReleasePrinters();

  // Loads the style. False without the POS library.
  bool IsPOSTemplate();
  // False, doing nothing, for any other than a POS style.
  bool PrintPOS();
  Text POSDataFileName(int styleIndex) const;
  void POSPrint();
  void POSPreview();

  // The preview and the designer.

  // Makes the pages ready for a preview that the caller shows. False for a POS style, which the POS
  // library has previewed instead.
  bool PreparePreview();
  void Preview();
  void PreviewPages(ShowStyles showStyles);
  void PreviewContent();
  // Loads the style and generates the pages anew.
  int PrepareAndCountPages();
  void Design();

  // Exports, each within the limit. The two for data generate no pages.

  void ExportFromPreview();
  void ExportData();
  void ExportDataToFile(const Path& file);

  // Batch printing. The process has one queue of JSON documents. All are printed with the template
  // name, style and printer setup of the engine that ends the batch.

  // False, after an error box, while another batch is open or being printed.
  bool BeginBatchPrint();
  // Queues the document while a batch is open, throws while one is being printed, else loads it.
  void LoadData(pqDataReader::JsonDocument document, SaveFiles save);
  // Starts the worker and returns. The engine must be owned by a shared_ptr, of which the worker
  // holds a copy. The generation hook is not called for the batch's documents.
  void EndBatchPrint();
  // While this is true the engine is the worker's. Other threads may only call the three operations
  // above, which refuse, and read PagesPrinted.
  bool IsPrintingBatch() const { return isPrintingBatch_; }
  // Drops the queue, and waits for the worker to finish its current document. Runs by itself when
  // the process ends.
  static void ClearBatch();

  // Settings and information.

  static void SetAllowExport(bool allow);
  static void SetAllowPreviewEdit(bool allow);
  static void SetAllowUpDownloadStyle(bool allow);
  static void ShowVersionInfo();
  static Text GetVersionText();
  // Loads the basic style of every stored template and tells the user which ones fail.
  void TestAllTemplates();

 private:
  EngineWindows& Windows() const;
  IpqPrinterSetup& Setup();
  void BatchPrintExecute();
  bool PrintBatchDocument(const Text& document);
  void BatchPrintDone();
  void GenerateWithHook(pqProgressor::TpqProgressor* progress, const pqModel::PageSink& sink);
  bool AsksForOptions();
  void CountPrintout(const pqOutput::Printout& printout);
  void ClearContent();
  // After a print that did not store every page.
  void ForgetPrintedPages();
  // Where a print kept no pages: for the roads that read them.
  void GenerateAgainAfterPrint(pqProgressor::TpqProgressor* progress = nullptr);

  StyleSession styles_;
  ReportData data_;
  pqModel::TpqContent content_;
  GenerationHook generationHook_;
  bool isDataOpened_ = false;
  bool isGenerated_ = false;
  // The content's pages were printed without being kept, and are generated again where needed.
  bool printedWithoutPages_ = false;
  EngineWindows* windows_ = nullptr;
  bool isPreviewingContent_ = false;
  std::atomic<bool> isPrintingBatch_ = false;
};

}  // namespace pq::pqEngine
