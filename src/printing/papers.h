// The papers that the system knows by itself, and their unit, the tenth of a millimetre.
#pragma once

#include <vector>

#include "platform/spooler/spooler.h"

namespace pq::pqPrinters {

using spooler::kA4PaperId;
using spooler::kUserPaperId;
// The bin "缺省": whichever the printer takes.
inline constexpr int kDefaultBinId = 65535;

// "自定义纸张", the name of the user-defined size on every printer.
const Text& UserPaperName();

struct TPaperInfo {
  int Id = 0;
  Text Name;
  int Width = 0;
  int Height = 0;
};

const std::vector<TPaperInfo>& StandardPapers();
// Added to the papers of every printer.
const std::vector<TPaperInfo>& ChinesePapers();

inline constexpr int kTenthMMPerInch = 254;

// To the nearest whole number that an int can hold.
int ScaleRounded(int value, int numerator, int denominator);
// To and from screen pixels.
int TenthMMToPixels(int value);
int PixelsToTenthMM(int value);

}  // namespace pq::pqPrinters
