/*
 * Converts margins to pixels and puts page and print settings back to their defaults.
 */
#include "model/settings.h"

#include "model/coordinates.h"
#include "printing/papers.h"

namespace pq::pqModel {

const Text& CustomPaperName() { return pqPrinters::UserPaperName(); }

// 20 mm give 20 * 960 / 254 = 75.6, rounded to 76, the default margin.
int MillimetresToPixels(int millimetres) { return Scaled(millimetres, kScreenDpi * 10, 254); }

int PageSettings::PrintableWidth() const { return Less(PageWidth, LeftMarginPx, RightMarginPx); }

void ResetSettings(PageSettings& page, PrintOptions& print) {
  // The new value is built before the assignment, so the printer name and bin survive;
  // UsePrinterName falls back to false.
  page = {.PrinterName = page.PrinterName, .PaperBin = page.PaperBin};

  // Copied one by one, since a whole assignment would also reset the options that must stay.
  const PrintOptions defaults;
  print.NewTable = defaults.NewTable;
  print.PrintGridLine = defaults.PrintGridLine;
  print.FixLineCount = defaults.FixLineCount;
  print.TablePerPage = defaults.TablePerPage;
  print.FenDanOnePage = defaults.FenDanOnePage;
  print.Options = defaults.Options;
  print.ShowAllTotal = defaults.ShowAllTotal;
  print.WordWrap = defaults.WordWrap;
  print.Copies = defaults.Copies;
  print.Reserved1 = defaults.Reserved1;
  print.Reserved2 = defaults.Reserved2;
  print.Reserved3 = defaults.Reserved3;
  print.Reserved4 = defaults.Reserved4;
}

}  // namespace pq::pqModel
