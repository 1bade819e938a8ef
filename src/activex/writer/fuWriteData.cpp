#include "activex/writer/fuWriteData.h"

#include "activex/PqCtl_TLB.h"
#include "activex/automation/control.h"
#include "activex/billFiles.h"
#include "activex/billHeader.h"
#include "activex/cellExpand.h"
#include "activex/engineLoader.h"
#include "activex/pqOCXUtils.h"
#include "activex/writer/billTables.h"
#include "activex/writer/billWriter.h"
#include "activex/writer/styleBuilder.h"
#include "foundation/vlLog.h"
#include "platform/core/scope.h"

namespace pq::fuWriteData {
namespace {

using cellExpand::Band;
using cellExpand::CellExpand;

// What pages get from a member that did not do its work.
constexpr int32_t kNotDone = 1;
constexpr int32_t kNoResult = -1;
constexpr int32_t kBuildFailed = 5;

// The style number that means "the template of the bill's style name".
constexpr int32_t kStyleByName = -1;

enum class Mode { kPrint, kPreview, kDesign, kPrintWithoutDialog, kExportData, kExecute };

void Start(IpqReport& report, Mode mode) {
  switch (mode) {
    case Mode::kPrint:
    case Mode::kPrintWithoutDialog:
      report.SetShowPrintDialog(mode == Mode::kPrint);
      return report.Print();
    case Mode::kPreview:
      return report.Preview();
    case Mode::kDesign:
      return report.Design();
    case Mode::kExportData:
      return report.ExportDataForeground();
    case Mode::kExecute:
      return report.Execute();
  }
}

// Whether a writer of this process has begun a batch that is not yet ended. The batch belongs to
// the process, and takes the bills that any writer loads meanwhile.
bool& BatchIsOpen() {
  static bool isOpen = false;
  return isOpen;
}

// Gives the engine the bill and the template that its header asks for.
void LoadBill(IpqReport& report, billFiles::Source source) {
  const table::Table header = billFiles::GiveHeader(report, source);
  const std::optional<int32_t> number = billHeader::StyleNumber(header);
  if (!number) throw Exception("主表中没有 样式编号 字段"_t);
  const billHeader::TemplateChoice choice =
      *number == kStyleByName ? billHeader::TemplateByName(header)
                              : billHeader::TemplateByNumber(report, header, *number);
  if (!choice.complaint.IsEmpty()) pqOCXUtils::ShowError(choice.complaint);
  report.SetTemplateName(ToShortString(choice.name));
  billFiles::GiveRows(report, source);
}

ShortString ShortText(const char16_t* text) { return ToShortString(FromHostText(text)); }

class TfmWriteData final : public automation::Control<IpqWriteData> {
 public:
  TfmWriteData() : Control(*PqCtl_TLB::kWriteDataClass.defaultInterface) {}

  // Writing the data files.

  int32_t WriteReportHead(const char16_t* reportType, const char16_t* title,
                          pqVariant headData) override {
    int32_t value = kNotDone;
    Write(&value, [&] {
      return bill_.WriteReportHead(FromHostText(reportType), FromHostText(title), headData);
    });
    return value;
  }

  Status WriteColOption(pqVariant colWidth, pqVariant colTitle, int32_t* value) override {
    return Write(value, [&] { return bill_.WriteColOption(colWidth, colTitle); });
  }

  Status WriteRowData(pqVariant rowData, int32_t* value) override {
    return Write(value, [&] { return bill_.WriteRowData(rowData); });
  }

  Status WriteReportEnd(pqVariant endData, int32_t* value) override {
    return Write(value, [&] { return bill_.WriteReportEnd(endData); });
  }

  Status WriteData(const char16_t* reportType, const char16_t* title, pqVariant headData,
                   pqVariant endData, pqVariant colWidth, pqVariant colTitle, pqVariant rowData,
                   int32_t* value) override {
    return Write(value, [&] {
      return bill_.WriteData(FromHostText(reportType), FromHostText(title), headData, endData,
                             colWidth, colTitle, rowData);
    });
  }

  Status GetErrCode(int32_t* value) override {
    return Run(value, [&] {
      const auto code = static_cast<int32_t>(bill_.ErrCode);
      vlLog::GetLog().LogFmt("ErrorCode = %d"_t, code);
      return code;
    });
  }

  // Having the engine write them.

  Status LoadDetailFromURL(const char16_t* url, int32_t dataFormat, int32_t* value) override {
    return Load(value, [&](IpqReport& report) {
      // Should it throw, the rows are not loaded either.
      billHeader::SetRowsNotLoaded();
      report.LoadDetailFromURL(FromHostText(url).Gbk().c_str(), static_cast<uint8_t>(dataFormat),
                               /*save=*/true);
      if (report.GetResult() != 0) return;
      billHeader::TakeNewRows();
      billFiles::TakeOverSavedRows(report);
    });
  }

  Status LoadDataFromVorel3(const char16_t* json, int32_t dataVersion, int32_t* value) override {
    return Load(value, [&](IpqReport& report) {
      report.LoadData(LentVariant(FromHostText(json)).View(), dataVersion, /*save=*/true);
      // An open batch only queues the bill: the files and the engine keep the page's bill.
      if (report.GetResult() != 0 || BatchIsOpen()) return;
      billHeader::SetRefusedBill(0);  // Both data files anew.
      billFiles::TakeOverSavedBill(report);
    });
  }

  // Building a style.

  Status CreateReport(const char16_t* name, int32_t orientation, int32_t* value) override {
    return Build(value, [&] {
      style_.CreateReport(FromHostText(name), orientation);
      return true;
    });
  }

  Status AddLine(int32_t cellCount, int32_t* value) override {
    return Run(value, [&] { return style_.AddLine(cellCount) ? 0 : kNoResult; });
  }

  Status AddCell(const char16_t* text, int32_t width, int32_t fontSize, uint8_t topLine,
                 int32_t topLineWidth, uint8_t leftLine, int32_t leftLineWidth, uint8_t rightLine,
                 int32_t rightLineWidth, uint8_t bottomLine, int32_t bottomLineWidth, uint8_t wrap,
                 int32_t numberFormat, int32_t horzAlign, int32_t vertAlign,
                 int32_t* value) override {
    const CellFormat format{.width = width,
                            .fontSize = fontSize,
                            .top = {topLine != 0, topLineWidth},
                            .left = {leftLine != 0, leftLineWidth},
                            .right = {rightLine != 0, rightLineWidth},
                            .bottom = {bottomLine != 0, bottomLineWidth},
                            .wordWrap = wrap != 0,
                            .numberFormat = numberFormat,
                            .horzAlign = horzAlign,
                            .vertAlign = vertAlign};
    return Build(value, [&] { return style_.AddCell(FromHostText(text), format); });
  }

  Status EndLine() override {
    return RunAndReport([&] { style_.EndLine(); });
  }

  Status SetLineHeight(int32_t height, int32_t* value) override {
    return Run(value, [&] { return style_.SetLineHeight(height) ? 0 : kNoResult; });
  }

  Status SetCellFont(const char16_t* name, int32_t size, uint8_t bold, uint8_t italic,
                     uint8_t underline, uint8_t strikeOut, int32_t* value) override {
    return Run(value, [&] {
      const bool done = style_.SetCellFont(FromHostText(name), size, bold != 0, italic != 0,
                                           underline != 0, strikeOut != 0);
      return done ? 0 : kNoResult;
    });
  }

  Status MergeCell(int32_t firstLine, int32_t firstCell, int32_t lastLine, int32_t lastCell,
                   int32_t* value) override {
    return Build(value, [&] { return style_.MergeCell(firstLine, firstCell, lastLine, lastCell); });
  }

  Status SetReportMargin(int32_t top, int32_t left, int32_t right, int32_t bottom,
                         int32_t* value) override {
    return Build(value, [&] { return style_.SetReportMargin(top, left, right, bottom); });
  }

  Status EndReport(int32_t* value) override {
    return RunAndReport(value, kBuildFailed, [&] {
      if (!style_.EndReport()) return kBuildFailed;
      engine_ = {};  // It may hold the style that has just been replaced.
      return 0;
    });
  }

  // Expanding cells.

  Status ExpandPageHeader(const char16_t* cellText, pqVariant items, int32_t* value) override {
    return ExpandCell(Band::kHeader, cellText, items, value);
  }

  Status ExpandPageDetail(const char16_t* cellText, pqVariant items, int32_t* value) override {
    return ExpandCell(Band::kDetail, cellText, items, value);
  }

  Status ExpandPageRow(const char16_t* field, const char16_t* fields, bool header, bool detail,
                       bool footer, int32_t* value) override {
    const auto expand = [&](Band band, const Text& prefix) {
      CellExpand().AddItem(band, prefix + FromHostText(field),
                           StrToStrArray(FromHostText(fields), prefix));
    };
    return Operate(value, [&] {
      CellExpand().Active = header || detail || footer;
      if (header) expand(Band::kHeader, "@"_t);
      if (detail) {
        expand(Band::kDetail, "#"_t);
        EnsureReport()->AddHiddenExportField(ShortText(field));
      }
      if (footer) expand(Band::kFooter, "^"_t);
      return true;
    });
  }

  // Running the bill.

  Status Print(int32_t* value) override { return RunReport(Mode::kPrint, value); }
  Status Preview(int32_t* value) override { return RunReport(Mode::kPreview, value); }
  Status Design(int32_t* value) override { return RunReport(Mode::kDesign, value); }
  Status Execute(int32_t* value) override { return RunReport(Mode::kExecute, value); }
  Status ExportData(int32_t, int32_t* value) override {
    return RunReport(Mode::kExportData, value);
  }
  Status PrintWithoutDialog(int32_t* value) override {
    return RunReport(Mode::kPrintWithoutDialog, value);
  }

  Status BeginBatchPrint(int32_t* value) override {
    return Operate(value, [&] {
      bool begun = false;
      UseAlone([&](IpqReport& report) { begun = report.BeginBatchPrint(); });
      BatchIsOpen() = BatchIsOpen() || begun;
      return begun;
    });
  }

  Status EndBatchPrint(int32_t* value) override {
    return Operate(value, [&] {
      const OnExit closed([] { BatchIsOpen() = false; });
      UseAlone(&IpqReport::EndBatchPrint);
      return true;
    });
  }

  // The engine's properties.

  Status GetVersion(const char16_t** value) override {
    return RunAndReport(value, [&] {
      const Text version = EngineVersion();
      return version.Contains(':') ? version.After(':').Trimmed() : version;
    });
  }

  Status GetVersionInfo(const char16_t** value) override {
    return RunAndReport(value, [&] { return EngineVersion() + pqOCXUtils::FolderLine(); });
  }

  Status GetStyleNames(const char16_t** value) override {
    return RunAndReport(value, [&] { return FromHostText(EnsureReport()->GetStyleNames()); });
  }

  Status GetStyleIndex(int32_t* value) override {
    return RunAndReport(value, kNoResult, [&] { return EnsureReport()->GetStyleIndex(); });
  }

  Status SetStyleIndex(int32_t index) override {
    return RunAndReport([&] { UseAlone([&](IpqReport& report) { report.SetStyleIndex(index); }); });
  }

  Status GetTemplateName(const char16_t** value) override {
    return RunAndReport(value, [&] {
      return pqReportIntf::ReadText(*EnsureReport(), &IpqReport::GetTemplateName);
    });
  }

  Status SetTemplateName(const char16_t* name) override {
    return RunAndReport(
        [&] { UseAlone([&](IpqReport& report) { report.SetTemplateName(ShortText(name)); }); });
  }

  Status SetDataDirName(const char16_t* name) override {
    return RunAndReport([&] {
      EnsureReport()->SetDataDirName(ToShortString(FromHostName(name)));
      const bool moved = !FromHostText(name).Trimmed().IsEmpty();
      source_ = moved ? billFiles::Source::kEngineFolder : billFiles::Source::kOwnBill;
    });
  }

  Status GetPrintTimes(int32_t* value) override {
    return RunAndReport(value, kNoResult, [&] { return EnsureReport()->GetPrintTimes(); });
  }

  Status GetExportTimes(int32_t* value) override {
    return RunAndReport(value, kNoResult, [&] { return EnsureReport()->GetExportTimes(); });
  }

  Status SetPrintTimesLimit(int32_t limit) override {
    return RunAndReport([&] { EnsureReport()->SetPrintTimesLimit(limit); });
  }

  Status SetAllowExport(bool allow) override {
    return RunAndReport([&] { EnsureReport()->SetAllowExport(allow); });
  }

 private:
  using Step = std::function<bool()>;
  using Use = std::function<void(IpqReport&)>;

  // A reference of the caller's own: a page may call EndReport while the engine shows a window.
  Ref<IpqReport> EnsureReport() {
    if (!engine_) engine_ = pqReportIntf::NewEngine();
    return engine_;
  }

  // Gives the engine's result. Whatever changes the bill or the style goes through here: under an
  // open window it would replace a preview's pages, or have the designer save over another style.
  int32_t UseAlone(const Use& use) {
    if (isBusy_) pqOCXUtils::FailWhileBusy();
    const ScopedValue busy(isBusy_, true);
    const Ref<IpqReport> report = EnsureReport();
    use(*report);
    return report->GetResult();
  }

  Text EngineVersion() { return pqReportIntf::ReadText(*EnsureReport(), &IpqReport::GetVersion); }

  Status Write(int32_t* value, const Step& step) {
    return RunAndReport(value, kNotDone, [&] { return step() ? 0 : kNotDone; });
  }

  Status Build(int32_t* value, const Step& step) {
    return RunAndReport(value, kBuildFailed, [&] { return step() ? 0 : kNoResult; });
  }

  // For the members that write nothing but whose failure sets ErrCode all the same.
  Status Operate(int32_t* value, const Step& step) {
    return Write(value, [&] {
      bool done = false;
      bill_.Attempt(WriteError::kOperationFailed, [&] { done = step(); });
      return done;
    });
  }

  Status ExpandCell(Band band, const char16_t* cellText, const pqVariant& items, int32_t* value) {
    return Operate(value, [&] {
      CellExpand().Active = true;
      CellExpand().AddItem(band, FromHostText(cellText), ToOleArray(Variant::CopyOf(items)));
      return true;
    });
  }

  Status Load(int32_t* value, const Use& load) {
    return RunAndReport(value, kNoResult, [&] {
      return UseAlone([&](IpqReport& report) {
        load(report);
        CellExpand().Clear();
      });
    });
  }

  Status RunReport(Mode mode, int32_t* value) {
    return Run(value, [&] {
      // Also for the designer, which prints and previews the bill from its own buttons.
      billHeader::RequireWholeBill();
      return UseAlone([&](IpqReport& report) {
        LoadBill(report, source_);
        CellExpand().AttachTo(report);
        Start(report, mode);
      });
    });
  }

  BillWriter bill_;
  Ref<IpqReport> engine_;
  StyleBuilder style_;
  bool isBusy_ = false;
  billFiles::Source source_ = billFiles::Source::kOwnBill;
};

}  // namespace

Ref<IDispatch> CreateControl() { return Ref<IDispatch>::Adopt(new TfmWriteData); }

}  // namespace pq::fuWriteData
