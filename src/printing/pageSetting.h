#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "platform/core/exception.h"

namespace pq::pqPrinters {

enum MarginIndex { kLeftMargin, kTopMargin, kRightMargin, kBottomMargin, kSpareMargin };

// What the page-setup dialog shows and returns.
class TpqPageSetting {
 public:
  // In millimetres. A negative value is ignored.
  double Margin(int index) const { return margins_[CheckedIndex(index, margins_.size())]; }
  void SetMargin(int index, double value) {
    if (value >= 0) margins_[CheckedIndex(index, margins_.size())] = value;
  }

  // A value below 1 is ignored.
  int Copies() const { return copies_; }
  void SetCopies(int value) {
    if (value >= 1) copies_ = value;
  }

  // A change of orientation swaps Width and Height.
  bool Landscape() const { return landscape_; }
  void SetOrientation(bool landscape) {
    if (std::exchange(landscape_, landscape) != landscape) std::swap(Width, Height);
  }

  Text Title;
  Text PaperName;
  uint16_t PaperID = 0;
  int Width = 0;  // Tenths of a millimetre, as oriented.
  int Height = 0;
  int Bin = 0;
  bool NoBackground = false;
  bool PrintToPrevPage = false;
  bool SavePrinterName = false;
  bool DoublePass = false;
  Text PrinterName;
  bool ColorPrint = false;
  bool AutoPageLength = false;
  int PrintCount = 0;

 private:
  std::array<double, kSpareMargin + 1> margins_{};
  int copies_ = 0;
  bool landscape_ = false;
};

}  // namespace pq::pqPrinters
