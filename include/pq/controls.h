// The four controls of libpqctl.so. pq/automation.h says how they are made, who owns what and how
// a failed call comes back; docs/controls.md says how a page uses them.
//
// Each method has the slot that its place gives it, counted from 7. `value` receives the result and
// must not be null. Unless a comment says that the call fails, a failure is shown to the user and
// logged, the call returns kOk, and an integer `value` is not 0.
#pragma once

#include "pq/automation.h"

namespace pq {

// "PqCtl.pqOCXReport"
inline constexpr Guid kOCXReportClassId{
    0x90CE0878, 0x7113, 0x45C9, {0xA2, 0xB2, 0x48, 0x89, 0xC6, 0xBE, 0x21, 0xAE}};
// "PqCtl.pqWriteData"
inline constexpr Guid kWriteDataClassId{
    0x340FC08C, 0x5FBF, 0x4F52, {0x9C, 0xD7, 0xE5, 0x0A, 0x44, 0x6A, 0x14, 0x84}};
// "PqCtl.pqPOSPrint"
inline constexpr Guid kPOSPrintClassId{
    0x9B983936, 0xBB03, 0x4418, {0x99, 0x28, 0x2E, 0xBF, 0x2C, 0x34, 0xBB, 0xC0}};
// "PqCtl.prnBarCode"
inline constexpr Guid kBarCodeClassId{
    0x6CFB0BE6, 0x4E16, 0x420C, {0xB9, 0x1E, 0xB5, 0xFB, 0x1A, 0xF3, 0x7D, 0x29}};

// The visible panel, which prints the bill that the data writer wrote before the panel was made.
class IpqOCXReport : public IDispatch {
 public:
  static constexpr Guid kId{
      0x87C29E06, 0xC111, 0x4186, {0xBD, 0x08, 0x31, 0x8B, 0x88, 0xFB, 0xF2, 0xFE}};

  virtual Status AboutBox() = 0;
  // Hands over two data packets and a template name for the buttons. It prints nothing itself.
  virtual Status PrintReport(pqVariant masterData, pqVariant detailData,
                             const char16_t* templateName, int32_t* value) = 0;
  // Up to ten company fields, separated by "~". Gives 2 for what is no text, 3 without a bill, 4
  // for no or too many fields.
  virtual Status SetcompanyData(pqVariant values, int32_t* value) = 0;
  // 1 while the panel is busy or the page is closing. Otherwise it closes the engine's windows,
  // gives up the hot keys and gives 0.
  virtual Status GetCanCloseSelf(int32_t* value) = 0;
  // Reads the data files again and prints.
  virtual Status QuickPosPrint() = 0;
  virtual Status UnRegisterHotKeys() = 0;
  // Mode 1 closes the page after each print.
  virtual Status SetQuickPrint(int32_t mode, int32_t* value) = 0;

 protected:
  ~IpqOCXReport() = default;
};

// The type library lists its members. The panel fires none of them.
class IpqOCXReportEvents : public IDispatch {
 public:
  static constexpr Guid kId{
      0xA1A8FAA2, 0x9C7C, 0x4351, {0xB2, 0x0C, 0x00, 0x4B, 0xE4, 0xA3, 0xD5, 0xDB}};

 protected:
  ~IpqOCXReportEvents() = default;
};

// The data writer: it writes a bill's two data files, builds styles and runs the engine.
class IpqWriteData : public IDispatch {
 public:
  static constexpr Guid kId{
      0x36F992A3, 0xE4B9, 0x4A3A, {0xAF, 0xA1, 0xC3, 0xD7, 0x97, 0x40, 0x5B, 0x43}};

  // Writing. Head and end data are arrays of "name:value"; rows are an array of cells or a text
  // with a cell on each line. Each gives 0 or 1, and does nothing once ErrCode is not 0.
  virtual int32_t WriteReportHead(const char16_t* reportType, const char16_t* title,
                                  pqVariant headData) = 0;
  virtual Status WriteRowData(pqVariant rowData, int32_t* value) = 0;
  virtual Status WriteData(const char16_t* reportType, const char16_t* title, pqVariant headData,
                           pqVariant endData, pqVariant colWidth, pqVariant colTitle,
                           pqVariant rowData, int32_t* value) = 0;
  virtual Status WriteColOption(pqVariant colWidth, pqVariant colTitle, int32_t* value) = 0;
  // Its own failure shows in ErrCode alone.
  virtual Status WriteReportEnd(pqVariant endData, int32_t* value) = 0;

  // Building a style. Each gives 0, -1 when there is nothing to act on, or 5 after a failure.
  virtual Status CreateReport(const char16_t* name, int32_t orientation, int32_t* value) = 0;
  // The line takes one cell more than `cellCount`. A failure fails the call.
  virtual Status AddLine(int32_t cellCount, int32_t* value) = 0;
  virtual Status AddCell(const char16_t* text, int32_t width, int32_t fontSize, uint8_t topLine,
                         int32_t topLineWidth, uint8_t leftLine, int32_t leftLineWidth,
                         uint8_t rightLine, int32_t rightLineWidth, uint8_t bottomLine,
                         int32_t bottomLineWidth, uint8_t wrap, int32_t numberFormat,
                         int32_t horzAlign, int32_t vertAlign, int32_t* value) = 0;
  virtual Status EndLine() = 0;
  virtual Status EndReport(int32_t* value) = 0;
  // Millimetres; a negative number leaves that margin as it is. A style whose margins leave no
  // room on its paper is refused when it prints.
  virtual Status SetReportMargin(int32_t top, int32_t left, int32_t right, int32_t bottom,
                                 int32_t* value) = 0;
  virtual Status MergeCell(int32_t firstLine, int32_t firstCell, int32_t lastLine, int32_t lastCell,
                           int32_t* value) = 0;

  virtual Status GetErrCode(int32_t* value) = 0;

  // These three, PrintWithoutDialog, ExportData and Execute run the written bill and give the
  // engine's result (IpqReport::GetResult). The call fails when the bill cannot be handed over.
  virtual Status Print(int32_t* value) = 0;
  virtual Status Preview(int32_t* value) = 0;
  virtual Status Design(int32_t* value) = 0;

  // For the line and the cell that were added last. A failure fails the call.
  virtual Status SetLineHeight(int32_t height, int32_t* value) = 0;
  virtual Status SetCellFont(const char16_t* name, int32_t size, uint8_t bold, uint8_t italic,
                             uint8_t underline, uint8_t strikeOut, int32_t* value) = 0;

  virtual Status PrintWithoutDialog(int32_t* value) = 0;
  // This and LoadDataFromVorel3 write data files too, and end all expansions.
  virtual Status LoadDetailFromURL(const char16_t* url, int32_t dataFormat, int32_t* value) = 0;
  // Each divides the cell that holds `cellText` into one cell per item, in every later output.
  virtual Status ExpandPageHeader(const char16_t* cellText, pqVariant items, int32_t* value) = 0;
  virtual Status ExpandPageDetail(const char16_t* cellText, pqVariant items, int32_t* value) = 0;
  virtual Status LoadDataFromVorel3(const char16_t* json, int32_t dataVersion, int32_t* value) = 0;
  virtual Status GetVersion(const char16_t** value) = 0;
  virtual Status ExportData(int32_t unusedMode, int32_t* value) = 0;
  virtual Status Execute(int32_t* value) = 0;
  virtual Status GetStyleNames(const char16_t** value) = 0;
  virtual Status GetStyleIndex(int32_t* value) = 0;
  virtual Status SetStyleIndex(int32_t index) = 0;
  virtual Status GetTemplateName(const char16_t** value) = 0;
  virtual Status SetTemplateName(const char16_t* name) = 0;
  // Where the engine reads. The writer always writes into data/.
  virtual Status SetDataDirName(const char16_t* name) = 0;
  virtual Status GetVersionInfo(const char16_t** value) = 0;
  // Expands the cells "@", "#" and "^" + `field` into the comma-separated `fields`.
  virtual Status ExpandPageRow(const char16_t* field, const char16_t* fields, bool header,
                               bool detail, bool footer, int32_t* value) = 0;
  virtual Status GetPrintTimes(int32_t* value) = 0;
  virtual Status GetExportTimes(int32_t* value) = 0;
  virtual Status SetPrintTimesLimit(int32_t limit) = 0;
  virtual Status BeginBatchPrint(int32_t* value) = 0;
  virtual Status EndBatchPrint(int32_t* value) = 0;
  virtual Status SetAllowExport(bool allow) = 0;

 protected:
  ~IpqWriteData() = default;
};

// Receipts through the POS library (pq/posLibrary.h), and the cash drawer and customer display
// through the device library (pq/deviceLibraries.h). File names must stay inside data/.
class IpqPOSPrint : public IDispatch {
 public:
  static constexpr Guid kId{
      0x4D6607C2, 0xCBD2, 0x4F06, {0xA1, 0x1E, 0x7C, 0x67, 0xC3, 0x8F, 0x01, 0x6C}};

  virtual Status PosTillo(int32_t unusedHandle, const char16_t* dataFileName,
                          const char16_t* moduleFileName, int32_t printType, uint8_t isDesign) = 0;
  virtual Status CloseTilloHandle() = 0;
  virtual Status PosOpenCashBox() = 0;
  virtual Status PosScreenOut(int32_t type, const char16_t* money) = 0;
  virtual Status ShowPosCfg() = 0;
  // Only loads the device library, which has nothing to close.
  virtual Status PosClose_prn() = 0;
  virtual Status HidePosCfgPage(int32_t pageIndex) = 0;

 protected:
  ~IpqPOSPrint() = default;
};

// Labels through the barcode library (pq/deviceLibraries.h). File names must stay inside data/.
class IprnBarCode : public IDispatch {
 public:
  static constexpr Guid kId{
      0x3AAB3FDC, 0x4E0D, 0x4AD2, {0xAD, 0x85, 0xDB, 0x08, 0x76, 0x15, 0x4B, 0x3D}};

  virtual Status SetBarCode(const char16_t* unusedNumber) = 0;
  virtual Status prnBarCode(int32_t copies) = 0;
  virtual Status BarConfig(const char16_t* userCode, const char16_t* fullName, const char16_t* name,
                           const char16_t* standard, const char16_t* unitPrice,
                           const char16_t* barCode, const char16_t* area) = 0;
  virtual Status BarConfigCds(const char16_t* cdsFileName) = 0;
  virtual Status PrintBar_Out(const char16_t* userCode, const char16_t* fullName,
                              const char16_t* name, const char16_t* standard,
                              const char16_t* unitPrice, const char16_t* barCode,
                              const char16_t* area, int32_t copies) = 0;
  virtual Status PrintBarOutEx(int32_t copies) = 0;

 protected:
  ~IprnBarCode() = default;
};

}  // namespace pq
