// The report interface, through which a host drives everything.
//
// CreateReport (pq/exports.h) hands out one reference, which the host gives up with Release. Call a
// report from one thread, the one that owns the host's windows. A `const char*` is zero-terminated
// GBK: as an argument it is borrowed for the call; as a result it is never null and stays valid
// until the same method is called again or the object is released.
//
// The methods marked "catches" never throw: a failure is shown to the user and logged, GetResult
// gives -1 and GetLastErrorText the message. All other methods throw pq::Error. The number behind
// each method is its slot.
#pragma once

#include "pq/error.h"
#include "pq/pqModelIntf.h"
#include "pq/unknown.h"
#include "pq/variant.h"

namespace pq {

class IpqReport;

// Called before each generation of pages. Through GetTemplate it may change the style, for that
// generation only. A null `code` means no callback.
struct ExpandCallback {
  void (*code)(void* data, IpqReport* report);
  void* data;
};

// The print settings that are no part of a style. All reports of a process share one such object.
// Sizes and offsets are in tenths of a millimetre.
class IpqPrinterSetup : public IInterface {
 public:
  static constexpr Guid kId{
      0x4B73A512, 0x051C, 0x4C97, {0x99, 0xD0, 0x26, 0xA3, 0xCE, 0x1C, 0x1E, 0x44}};

  // Page numbers and ranges, as in "1,3,5-12" or "3-"; empty for all pages.
  virtual const char* GetPages() = 0;            // 3
  virtual void SetPages(const char* pages) = 0;  // 4
  // 0 all pages, 1 odd, 2 even.
  virtual int32_t GetPageSubset() = 0;            // 5
  virtual void SetPageSubset(int32_t value) = 0;  // 6
  virtual int32_t GetCopies() = 0;                // 7
  virtual void SetCopies(int32_t value) = 0;      // 8
  virtual bool GetCollate() = 0;                  // 9
  virtual void SetCollate(bool value) = 0;        // 10
  // 0 is the default printer; the installed ones count from 2.
  virtual int32_t GetPrinterIndex() = 0;            // 11
  virtual void SetPrinterIndex(int32_t value) = 0;  // 12
  virtual int32_t GetScale() = 0;                   // 13
  virtual void SetScale(int32_t value) = 0;         // 14
  // The id of the paper that the pages are scaled to; -1 for none.
  virtual int32_t GetScalePaper() = 0;             // 15
  virtual void SetScalePaper(int32_t value) = 0;   // 16
  virtual int32_t GetScaleWidth() = 0;             // 17
  virtual void SetScaleWidth(int32_t value) = 0;   // 18
  virtual int32_t GetScaleHeight() = 0;            // 19
  virtual void SetScaleHeight(int32_t value) = 0;  // 20
  virtual int32_t GetOffsetTop() = 0;              // 21
  virtual void SetOffsetTop(int32_t value) = 0;    // 22
  virtual int32_t GetOffsetLeft() = 0;             // 23
  virtual void SetOffsetLeft(int32_t value) = 0;   // 24

 protected:
  ~IpqPrinterSetup() = default;
};

// One report: a template name, its data, and the operations on them.
class IpqReport : public IInterface {
 public:
  static constexpr Guid kId{
      0x439E2B5A, 0x479C, 0x419C, {0x88, 0xD0, 0x3C, 0xA8, 0x55, 0xB3, 0x01, 0xBA}};

  // The X11 window above which the library's windows open; 0 for none; -1 changes nothing.
  virtual void SetAppHandle(int32_t handle) = 0;  // 3
  // 0, the style database, is the only kind that can be opened.
  virtual uint8_t GetStoreKind() = 0;                         // 4
  virtual void SetStoreKind(uint8_t kind) = 0;                // 5
  virtual void GetTemplateName(ShortString& name) = 0;        // 6
  virtual void SetTemplateName(const ShortString& name) = 0;  // 7

  // Data packets, in their binary or XML form. New master data restart the print and export
  // counters, which belong to the process (see GetPrintTimes).
  virtual void GetMasterData(pqVariant& data) = 0;  // 8
  virtual void SetMasterData(pqVariant data) = 0;   // 9
  virtual void GetDetailData(pqVariant& data) = 0;  // 10
  virtual void SetDetailData(pqVariant data) = 0;   // 11
  // These four always fail: datasets cross only as packets.
  virtual void GetMasterDataSet() = 0;  // 12
  virtual void SetMasterDataSet() = 0;  // 13
  virtual void GetDetailDataSet() = 0;  // 14
  virtual void SetDetailDataSet() = 0;  // 15

  virtual bool GetShowPrintDialog() = 0;            // 16
  virtual void SetShowPrintDialog(bool value) = 0;  // 17
  virtual int32_t GetPrintedPageCount() = 0;        // 18
  // -1 after a caught failure, 1000 plus the style index after one of slots 22 to 25, else 0.
  virtual int32_t GetResult() = 0;             // 19
  virtual const char* GetLastErrorText() = 0;  // 20
  // `*setup` receives a reference of its own.
  virtual void GetPrinterSetup(IpqPrinterSetup** setup) = 0;  // 21

  // Each catches. Execute opens the launcher, or prints at once when the settings say so.
  virtual void Print() = 0;    // 22
  virtual void Preview() = 0;  // 23
  virtual void Design() = 0;   // 24
  virtual void Execute() = 0;  // 25

  virtual void ShowVersionInfo() = 0;                 // 26
  virtual void GetVersion(ShortString& version) = 0;  // 27
  // 0 is the basic style; -1 without a template name or a stored style.
  virtual int32_t GetStyleIndex() = 0;            // 28
  virtual void SetStyleIndex(int32_t value) = 0;  // 29
  // Comma-separated; a name with a blank, comma or quote stands in double quotes.
  virtual const char* GetStyleNames() = 0;  // 30
  // Empties the report's style for the host to build. SaveTemplateModel, which catches, stores it
  // as the basic style of the template named in its extra text.
  virtual void NewTemplateModel(IpqTemplateIntf** model) = 0;  // 31
  virtual void SaveTemplateModel(IpqTemplateIntf* model) = 0;  // 32
  // Read table_b.cds and table_m.cds of the data folder.
  virtual void LoadMasterFile() = 0;                                            // 33
  virtual void LoadDetailFile() = 0;                                            // 34
  virtual void GetStyleTemplateName(int32_t recNumber, ShortString& name) = 0;  // 35
  // Catches.
  virtual void ExportData() = 0;                                             // 36
  virtual void GetTemplate(IpqTemplateIntf** model) = 0;                     // 37
  virtual void OpenTemplate(const char* name, IpqTemplateIntf** model) = 0;  // 38

  // Pages that the host builds itself, without a style.
  virtual void BeginContent(IpqContentIntf** content) = 0;  // 39
  virtual void CheckPageOverflow() = 0;                     // 40
  virtual void NextPage() = 0;                              // 41
  virtual void PreviewContent() = 0;                        // 42
  virtual void PrintContent() = 0;                          // 43

  // Catches. Takes over the styles that lie in the update folder; what cannot be taken stays there.
  virtual void UpdateQvk() = 0;  // 44
  // Catches. The only data format is 0, XML; `save` also writes the data file.
  virtual void LoadDetailFromURL(const char* url, uint8_t dataFormat, bool save) = 0;  // 45
  virtual void GetExpandCallback(ExpandCallback& handler) = 0;                         // 46
  virtual void SetExpandCallback(ExpandCallback handler) = 0;                          // 47
  virtual void SetWatermarkConfig(pqVariant config) = 0;                               // 48
  // Catches. `data` is a JSON document as wide text; while a batch is open it is only queued.
  virtual void LoadData(pqVariant data, int32_t dataVersion, bool save) = 0;  // 49
  // Catches.
  virtual void ExportDataForeground() = 0;                              // 50
  virtual void SetDataDirName(const ShortString& name) = 0;             // 51
  virtual void AddHiddenExportField(const ShortString& fieldName) = 0;  // 52
  // The two counters and the limit belong to the process, not to this report: every report counts
  // its prints and exports into the same two, reads them, and is bound by the limit that any report
  // set last. The limit counts prints and exports together.
  virtual int32_t GetPrintTimes() = 0;                 // 53
  virtual int32_t GetExportTimes() = 0;                // 54
  virtual void SetPrintTimesLimit(int32_t limit) = 0;  // 55
  // EndBatchPrint returns at once; a worker prints the queued documents in order.
  virtual bool BeginBatchPrint() = 0;           // 56
  virtual void EndBatchPrint() = 0;             // 57
  virtual void SetAllowExport(bool value) = 0;  // 58
  // Each catches. Invoke runs one JSON command.
  virtual void Invoke(const char* command, const char* params) = 0;  // 59
  virtual void PrintWithoutDialog() = 0;                             // 60
  virtual void ExportDataToFile(const char* fileName) = 0;           // 61

  virtual void SetPrintButtonVisible(bool value) = 0;  // 62
  // Catches.
  virtual void ExecuteForeground() = 0;                    // 63
  virtual void SetAllowPreviewEdit(bool value) = 0;        // 64
  virtual void SetAllowUpDownloadStyle(bool value) = 0;    // 65
  virtual void Reserved66(int32_t, int32_t, int32_t) = 0;  // 66
  virtual void Reserved67(int32_t, int32_t, int32_t) = 0;  // 67
  virtual void Reserved68() = 0;                           // 68
  virtual void Reserved69() = 0;                           // 69

 protected:
  ~IpqReport() = default;
};

}  // namespace pq
