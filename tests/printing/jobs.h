#pragma once

#include "platform/canvas/canvas.h"
#include "printing/pqPrinters.h"

namespace pq::test {

// Begins a job and draws a page on which one line runs down, 100 mm from the paper's left edge.
inline void BeginJobWithLine(pqPrinters::TpqPrinter& printer) {
  using pqPrinters::TenthMMToPixels;
  printer.BeginDoc();
  printer.NewPage();
  printer.MapPage({TenthMMToPixels(printer.PaperWidth()), TenthMMToPixels(printer.PaperHeight())});
  printer.Canvas().DrawLine({TenthMMToPixels(1000), 50}, {TenthMMToPixels(1000), 200}, {});
}

inline void PrintLine(pqPrinters::TpqPrinter& printer) {
  BeginJobWithLine(printer);
  printer.EndDoc();
}

}  // namespace pq::test
