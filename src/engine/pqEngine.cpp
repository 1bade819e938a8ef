/*
 * Holds one style, one set of data and the pages made from them, and redoes only what is stale.
 * Changes to the style or the data clear two flags through ResetState; Prepare then loads the
 * style, opens the data and generates the pages, in that order, since opening reads the template
 * and generating needs both. A generation hook may change the template for one run, after which a
 * snapshot is put back. BeginContent and NextPage let a host store its own pages in the same
 * content.
 */
#include "engine/pqEngine.h"

#include "engine/errorReport.h"
#include "engine/pages/pageGenerator.h"
#include "engine/styles/styleUpdate.h"
#include "foundation/vlLog.h"
#include "platform/core/scope.h"

namespace pq::pqEngine {

using pqProgressor::TpqProgressor;

namespace {

// The same sink, for pages that are stored before it sees them, and so need no storing after.
pqModel::PageSink StoringFirst(pqModel::TpqContent& content, const pqModel::PageSink& sink) {
  // Wrapping an empty sink would give one that looks set and throws std::bad_function_call at the
  // first page.
  if (!sink) return {};
  // Holds references, so the result must not outlive `content` or `sink`.
  return [&content, &sink](int pageNo) {
    content.StorePage(pageNo);
    sink(pageNo);
    // Counts the page as taken whatever `sink` returned, so the generator does not store it a
    // second time.
    return true;
  };
}

}  // namespace

TpqEngine::TpqEngine() { LoadExtension(); }

void TpqEngine::SetTemplateName(const Text& name) {
  if (!styles_.SetTemplateName(name)) return;
  content_.TemplateName = Template().TemplateName;
  ResetState();
}

IpqTemplateIntf* TpqEngine::GetTemplateByName(const Text& name) {
  SetTemplateName(name);
  EnsureTemplate();
  Template().SplitBands();
  return Template().Intf();
}

IpqTemplateIntf* TpqEngine::NewTemplateModel() {
  Template().ClearLines();
  Template().SetExpressionCount(0);
  ResetState();
  return Template().Intf();
}

void TpqEngine::SaveTemplateModel(IpqTemplateIntf* model) {
  Assert(model == Template().Intf());
  SetTemplateName(Template().GetExtraText());
  // Cells that were measured while the style did not wrap would keep rows that a load does not.
  const bool wrapped = std::exchange(Template().Print.WordWrap, true);
  Template().Layout(wrapped ? pqModel::Measure::kMergedCells : pqModel::Measure::kAllCells);
  SaveStyleAs(TrackCurrent::kNo);
}

void TpqEngine::SetStyleIndex(int index) {
  if (styles_.SetStyleIndex(index)) ResetState();
}

void TpqEngine::LoadStyle(int index) {
  // Reset before the load, so that a load that throws cannot leave the old pages marked as
  // current.
  ResetState();
  styles_.LoadStyle(index);
}

void TpqEngine::SaveStyle(int index, const Text& styleName) {
  styles_.SaveStyle(index, styleName);
  ResetState();
}

void TpqEngine::SaveStyleAs(TrackCurrent track) {
  const ScopedValue tracking(GetTemplateStore().TrackSelectedStyle, track == TrackCurrent::kYes);
  SaveStyle(0, {});
}

void TpqEngine::UpdateTemplates() {
  StyleUpdate update(
      [this]() -> auto& { return GetTemplateStore(); },
      [this](const Text& name) {
        if (SameText(name, TemplateName())) Invalidate(TemplateToo::kYes);
      });
  update.UpdateFromDatabase();
  update.UpdateFromFiles();
}

void TpqEngine::SetStoreKind(StoreKind kind) {
  if (kind != StoreKind::kDatabase && kind != StoreKind::kDbf) {
    throw Exception(
        Format("样式存储方式 %d 不存在：只能是 0（数据库）或 1（DBF）"_t, static_cast<int>(kind)));
  }
  styles_.Kind = kind;
}

// Here and in the loads below the reset follows the load: if that throws, both flags and so the
// pages stay valid.
void TpqEngine::SetMasterData(const Variant& packet) {
  data_.SetMasterData(packet);
  ResetState();
}

void TpqEngine::SetDetailData(const Variant& packet) {
  data_.SetDetailData(packet);
  ResetState();
}

void TpqEngine::LoadMasterFile() {
  data_.LoadMasterFile();
  ResetState();
}

void TpqEngine::LoadDetailFile() {
  data_.LoadDetailFile();
  ResetState();
}

void TpqEngine::LoadSavedDocument() {
  data_.LoadSavedDocument();
  ResetState();
}

void TpqEngine::LoadDetailFromURL(const Text& url, int dataFormat, SaveFiles save) {
  data_.LoadDetailFromURL(url, dataFormat, save);
  ResetState();
}

void TpqEngine::LoadDataText(pqDataReader::JsonDocument document, SaveFiles save) {
  data_.LoadDataText(std::move(document), save);
  NoteJsonData();
  ResetPrintTimes();
  ResetState();
}

void TpqEngine::AddExpressionFields() {
  ResetState();
  data_.AddExpressionFields(Template().Print.Expressions);
}

void TpqEngine::Invalidate(TemplateToo templateToo) {
  if (templateToo == TemplateToo::kYes) styles_.ForgetLoadedStyle();
  ResetState();
}

// Only marks things stale. The old pages and TotalPages stay in the content until the next
// generation clears them.
void TpqEngine::ResetState() {
  isDataOpened_ = false;
  isGenerated_ = false;
}

bool TpqEngine::EnsureTemplate() {
  if (styles_.IsStyleLoaded()) return false;
  LoadTemplate();
  return true;
}

void TpqEngine::EnsureData() {
  if (!isDataOpened_) OpenData();
}

void TpqEngine::OpenData() {
  ResetState();
  if (!Template().IsFenDan()) Template().Print.SetSplitAndCount(false);
  data_.OpenData(Template());
  // Set last, so that after a failed opening the next EnsureData tries again.
  isDataOpened_ = true;
}

void TpqEngine::Prepare(TpqProgressor* progress) {
  EnsureTemplate();
  EnsureData();
  if (!isGenerated_) Generate(progress);
}

void TpqEngine::Generate(TpqProgressor* progress, const pqModel::PageSink& sink) {
  if (progress) progress->Start("正在生成报表"_t);
  ClearContent();
  try {
    if (HasGenerationHook()) {
      GenerateWithHook(progress, StoringFirst(content_, sink));
    } else {
      GeneratePages(Template(), data_, content_, progress, sink);
    }
  } catch (...) {
    // Drops the pages finished before the failure; isGenerated_ is still false, so the next
    // Prepare starts over.
    ClearContent();
    throw;
  }
  isGenerated_ = true;
}

void TpqEngine::GenerateWithHook(TpqProgressor* progress, const pqModel::PageSink& sink) {
  const Bytes snapshot = Template().SaveToStream();
  const auto choice = styles_.Choice();
  // Runs on every way out, but only after the pages are generated, so they still show the hook's
  // changes. If restoring fails, the style is forgotten and EnsureTemplate loads it again.
  const OnExit restore([&] {
    const bool restored = crash::Guard([&] {
      Template().LoadFromStream(snapshot, pqModel::PaperUse::kKeepPaper);
      Template().SplitBands();
    });
    // Nor must the snapshot pass for another style that the hook has turned to.
    if (!restored || styles_.Choice() != choice) styles_.ForgetLoadedStyle();
  });

  Template().SplitBands();
  try {
    const GenerationHook hook = generationHook_;  // It may replace itself.
    hook(*this);
    Template().Layout(pqModel::Measure::kAllCells);
  } catch (const std::exception& error) {
    // What the hook changed before it threw stays in force for this generation.
    vlLog::GetLog().HandleException(error);
  }
  EnsureData();  // It may have set other data.
  GeneratePages(Template(), data_, content_, progress, sink);
}

void TpqEngine::ClearContent() {
  isGenerated_ = false;
  printedWithoutPages_ = false;
  content_.Clear();
  content_.TotalPages = 0;
}

// The pages that were stored are of no use without the others.
void TpqEngine::ForgetPrintedPages() {
  ClearContent();
  // Must follow ClearContent, which sets this flag to false.
  printedWithoutPages_ = true;
}

void TpqEngine::GenerateAgainAfterPrint(TpqProgressor* progress) {
  if (!printedWithoutPages_) return;
  TpqProgressor ownProgress;
  Prepare(progress ? progress : &ownProgress);
}

// isGenerated_ stays false for the host's pages, so a Prepare would replace them with generated
// ones.
IpqContentIntf* TpqEngine::BeginContent() {
  ClearContent();
  content_.Reset();
  content_.Page = {};
  content_.Print = {};
  return content_.Intf();
}

void TpqEngine::NextPage() {
  // After a print that kept no pages, the host's own begin at page 1.
  printedWithoutPages_ = false;
  // Stored before the lines are cleared, and counted last: with TotalPages at 2 the lines become
  // page 3, then the count is 3.
  content_.StorePage(content_.TotalPages + 1);
  content_.ClearLines();
  ++content_.TotalPages;
}

void TpqEngine::CheckPageOverflow() {
  // A content height equal to PageHeight still fits; one pixel more stores all the lines as one
  // page, and none is carried over.
  if (content_.ContentHeight() > content_.Page.PageHeight) NextPage();
}

void TpqEngine::ReportError() {
  {
    // Ends with this block, before the advice is shown.
    const vlUtils::BusyCursor busy;
    SaveDataFiles();
    CollectErrorReport(TemplateName());
  }
  ShowErrorReportAdvice();
}

}  // namespace pq::pqEngine
