#include "printing/papers.h"

#include <cmath>
#include <limits>

namespace pq::pqPrinters {

const Text& UserPaperName() { return "自定义纸张"_t; }

// Styles store these names, so even their oddities stay.
const std::vector<TPaperInfo>& StandardPapers() {
  static const auto* const papers = new std::vector<TPaperInfo>{
      {1, "Letter, 8 1/2 x 11\""_t, 2159, 2794},
      {2, "Letter small, 8 1/2 x 11\""_t, 2159, 2794},
      {3, "Tabloid, 11 x 17\""_t, 2794, 4318},
      {4, "Ledger, 17 x 11\""_t, 4318, 2794},
      {5, "Legal, 8 1/2 x 14\""_t, 2159, 3556},
      {6, "Statement, 5 1/2 x 8 1/2\""_t, 1397, 2159},
      {7, "Executive, 7 1/4 x 10 1/2\""_t, 1842, 2667},
      {8, "A3 297 x 420 mm"_t, 2970, 4200},
      {9, "A4 210 x 297 mm"_t, 2100, 2970},
      {10, "A4 small sheet, 210 x 297 mm"_t, 2100, 2970},
      {11, "A5 148 x 210 mm"_t, 1480, 2100},
      {12, "B4 250 x 354 mm"_t, 2500, 3540},
      {13, "B5 182 x 257 mm"_t, 1820, 2570},
      {14, "Folio, 8 1/2 x 13\""_t, 2159, 3302},
      {15, "Quarto Sheet, 215 x 275 mm"_t, 2150, 2750},
      {16, "10 x 14\""_t, 2540, 3556},
      {17, "11 x 17\""_t, 2794, 4318},
      {18, "Note, 8 1/2 x 11\""_t, 2159, 2794},
      {19, "9 Envelope, 3 7/8 x 8 7/8\""_t, 984, 2254},
      {20, "#10 Envelope, 4 1/8  x 9 1/2\""_t, 1048, 2413},
      {21, "#11 Envelope, 4 1/2 x 10 3/8\""_t, 1143, 2635},
      {22, "#12 Envelope, 4 3/4 x 11\""_t, 1207, 2794},
      {23, "#14 Envelope, 5 x 11 1/2\""_t, 1270, 2921},
      {24, "C Sheet, 17 x 22\""_t, 4318, 5588},
      {25, "D Sheet, 22 x 34\""_t, 5588, 8636},
      {26, "E Sheet, 34 x 44\""_t, 8636, 11176},
      {27, "DL Envelope, 110 x 220 mm"_t, 1100, 2200},
      {28, "C5 Envelope, 162 x 229 mm"_t, 1620, 2290},
      {29, "C3 Envelope,  324 x 458 mm"_t, 3240, 4580},
      {30, "C4 Envelope,  229 x 324 mm"_t, 2290, 3240},
      {31, "C6 Envelope,  114 x 162 mm"_t, 1140, 1620},
      {32, "C65 Envelope, 114 x 229 mm"_t, 1140, 2290},
      {33, "B4 Envelope,  250 x 353 mm"_t, 2500, 3530},
      {34, "B5 Envelope,  176 x 250 mm"_t, 1760, 2500},
      {35, "B6 Envelope,  176 x 125 mm"_t, 1760, 1250},
      {36, "Italy Envelope, 110 x 230 mm"_t, 1100, 2300},
      {37, "Monarch Envelope, 3 7/8 x 7 1/2\""_t, 984, 1905},
      {38, "6 3/4 Envelope, 3 5/8 x 6 1/2\""_t, 920, 1651},
      {39, "US Std Fanfold, 14 7/8 x 11\""_t, 3778, 2794},
      {40, "GeCC_an Std Fanfold, 8 1/2 x 12\""_t, 2159, 3048},
      {41, "GeCC_an Legal Fanfold, 8 1/2 x 13\""_t, 2159, 3302},
      {42, "B4 (ISO) 250 x 353 mm"_t, 2500, 3530},
      {43, "Japanese Postcard 100 x 148 mm"_t, 1000, 1480},
      {44, "9 x 11\""_t, 2286, 2794},
      {45, "10 x 11\""_t, 2540, 2794},
      {46, "15 x 11\""_t, 3810, 2794},
      {47, "Envelope Invite 220 x 220 mm"_t, 2200, 2200},
      {50, "Letter Extra 9/275 x 12\""_t, 2355, 3048},
      {51, "Legal Extra 9/275 x 15\""_t, 2355, 3810},
      {52, "Tabloid Extra 11.69 x 18\""_t, 2969, 4572},
      {53, "A4 Extra 9.27 x 12.69\""_t, 2354, 3223},
      {54, "Letter Transverse 8/275 x 11\""_t, 2101, 2794},
      {55, "A4 Transverse 210 x 297 mm"_t, 2100, 2970},
      {56, "Letter Extra Transverse 9/275 x 12\""_t, 2355, 3048},
      {57, "SuperASuperAA4 227 x 356 mm"_t, 2270, 3560},
      {58, "SuperBSuperBA3 305 x 487 mm"_t, 3050, 4870},
      {59, "Letter Plus 8.5 x 12.69\""_t, 2159, 3223},
      {60, "A4 Plus 210 x 330 mm"_t, 2100, 3300},
      {61, "A5 Transverse 148 x 210 mm"_t, 1480, 2100},
      {62, "B5 (JIS) Transverse 182 x 257 mm"_t, 1820, 2570},
      {63, "A3 Extra 322 x 445 mm"_t, 3220, 4450},
      {64, "A5 Extra 174 x 235 mm"_t, 1740, 2350},
      {65, "B5 (ISO) Extra 201 x 276 mm"_t, 2010, 2760},
      {66, "A2 420 x 594 mm"_t, 4200, 5940},
      {67, "A3 Transverse 297 x 420 mm"_t, 2970, 4200},
      {68, "A3 Extra Transverse 322 x 445 mm"_t, 3220, 4450},
      {256, "自定义"_t, 0, 0},
  };
  return *papers;
}

const std::vector<TPaperInfo>& ChinesePapers() {
  static const auto* const papers = new std::vector<TPaperInfo>{
      {800, "16开(18.4 x 26 厘米)"_t, 1840, 2600},
      {801, "32开(13 x 18.4 厘米)"_t, 1300, 1840},
      {802, "大32开(14 x 20.3 厘米)"_t, 1400, 2030},
      {803, "宽行连续纸"_t, 3778, 2794},
      {804, "窄行连续纸"_t, 2159, 2794},
      {805, "天章80系列"_t, 2400, 2794},
      {806, "933/2400"_t, 2400, 933},
  };
  return *papers;
}

int ScaleRounded(int value, int numerator, int denominator) {
  using Limits = std::numeric_limits<int>;
  const double scaled = std::nearbyint(static_cast<double>(value) * numerator / denominator);
  return static_cast<int>(std::clamp<double>(scaled, Limits::min(), Limits::max()));
}

int TenthMMToPixels(int value) { return ScaleRounded(value, kScreenDpi, kTenthMMPerInch); }

int PixelsToTenthMM(int value) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<int64_t>(int64_t{value} * kTenthMMPerInch / kScreenDpi,
                                              Limits::min(), Limits::max()));
}

}  // namespace pq::pqPrinters
