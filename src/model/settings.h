// What a model says about its page and about how it is printed. Both are plain values.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/text/text.h"

namespace pq::pqModel {

// Like every enumeration that a style stores, it may hold any number of its type. Any other than
// kPortrait means landscape.
enum class TpqOrientation : int32_t { kPortrait, kLandscape };

// The paper name of a size that the user has entered, and of continuous paper.
const Text& CustomPaperName();

int MillimetresToPixels(int millimetres);

// By default A4 with margins of 20 mm.
struct PageSettings {
  int PageWidth = 794;
  int PageHeight = 1123;
  int PaperWidth = 2100;  // 0.1 mm.
  int PaperHeight = 2970;
  int LeftMarginPx = 76;
  int TopMarginPx = 76;
  int RightMarginPx = 76;
  int BottomMarginPx = 76;
  int LeftMarginMM = 20;
  int TopMarginMM = 20;
  int RightMarginMM = 20;
  int BottomMarginMM = 20;
  Text PaperName = "A4"_t;
  TpqOrientation Orientation = TpqOrientation::kPortrait;
  Text PrinterName;
  bool UsePrinterName = false;  // Select PrinterName before printing.
  int PaperBin = 0;

  bool IsLandscape() const { return Orientation != TpqOrientation::kPortrait; }
  // The page's width between the margins.
  int PrintableWidth() const;

  friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

// A field that the user has defined by an expression.
struct TExpressInfo {
  Text Name;
  Text Expression;
  int DataType = 0;  // The type code of the expression dialog.

  friend bool operator==(const TExpressInfo&, const TExpressInfo&) = default;
};

// The model only keeps these; the engine gives them their meaning.
struct PrintOptions {
  bool NewTable = true;  // Repeat the header on each page.
  bool PrintGridLine = true;
  int FixLineCount = 30;          // Data rows per page.
  bool FixRow = false;            // Fill the last page up to that number.
  bool AutoCalLineCount = false;  // Take as many rows as the page has room for.
  int TablePerPage = 1;
  int OneRow = 0;        // 1: one data row per page.
  bool OnePage = false;  // Continuous paper.
  int FenDan = 0;        // 1: split the bill by FenDanField.
  bool FenDanOnePage = false;
  Text FenDanField;
  int FenDanMode = 0;  // The position in the dialog's list of modes, plus 1.
  int FenDanBegin = 0;
  int FenDanEnd = 0;
  int32_t Options = 0;    // Bits; see the three pairs of functions below.
  Text DetailSortFields;  // As in "品名<升序>;数量<降序>".
  bool UsePOS = false;
  bool ShowAllTotal = false;  // Grand totals on every page.
  int StartPage = 0;          // The number of the first page, less 1.
  bool QuickPrint = false;
  bool WordWrap = true;  // A cell wraps only when this and its own switch are on.
  int Copies = 1;
  std::vector<TExpressInfo> Expressions;
  int Reserved1 = 0;
  int Reserved2 = 100;
  int Reserved3 = 0;
  int Reserved4 = 0;

  bool SplitAndCount() const { return Options & kSplitAndCount; }
  void SetSplitAndCount(bool on) { SetOption(kSplitAndCount, on); }
  bool DetailSort() const { return Options & kDetailSort; }
  void SetDetailSort(bool on) { SetOption(kDetailSort, on); }
  bool RemoveEmptyLines() const { return Options & kRemoveEmptyLines; }
  void SetRemoveEmptyLines(bool on) { SetOption(kRemoveEmptyLines, on); }
  // Whether page counts and grand totals are stored as placeholders; see TpqContent.
  bool UsesPlaceholders() const { return RemoveEmptyLines() || AutoCalLineCount; }

  friend bool operator==(const PrintOptions&, const PrintOptions&) = default;

 private:
  enum Option : int32_t {
    kSplitAndCount = 1 << 1,
    kDetailSort = 1 << 2,
    kRemoveEmptyLines = 1 << 4,
  };

  void SetOption(Option option, bool on) { Options = on ? Options | option : Options & ~option; }
};

// What a model's Reset restores: the paper, the margins and the layout options. The printer, the
// split and sort settings, the expressions and the other switches keep their values.
void ResetSettings(PageSettings& page, PrintOptions& print);

}  // namespace pq::pqModel
