// A model's margins and paper, and how they reach the printer.

#include "model/coordinates.h"
#include "model/model.h"
#include "printing/pqPrinters.h"

namespace pq::pqModel {

using pqPrinters::TenthMMToPixels;

// Each margin is kept in millimetres and in pixels, and the four setters keep the two in step: 20
// mm becomes 76 pixels.
void TpqModel::SetLeftMargin(int millimetres) {
  Page.LeftMarginMM = millimetres;
  Page.LeftMarginPx = MillimetresToPixels(millimetres);
}

void TpqModel::SetTopMargin(int millimetres) {
  Page.TopMarginMM = millimetres;
  Page.TopMarginPx = MillimetresToPixels(millimetres);
}

void TpqModel::SetRightMargin(int millimetres) {
  Page.RightMarginMM = millimetres;
  Page.RightMarginPx = MillimetresToPixels(millimetres);
}

void TpqModel::SetBottomMargin(int millimetres) {
  Page.BottomMarginMM = millimetres;
  Page.BottomMarginPx = MillimetresToPixels(millimetres);
}

Rect TpqModel::GetMarginsMM() const {
  return {Page.LeftMarginMM, Page.TopMarginMM, Page.RightMarginMM, Page.BottomMarginMM};
}

bool TpqModel::SetMarginsMM(int left, int top, int right, int bottom) {
  // The Rect only carries four margins here, it is no area. Equal millimetres leave the pixel
  // fields alone.
  if (GetMarginsMM() == Rect{left, top, right, bottom}) return false;
  SetLeftMargin(left);
  SetTopMargin(top);
  SetRightMargin(right);
  SetBottomMargin(bottom);
  return true;
}

void TpqModel::SetOrientation(TpqOrientation orientation) {
  // Starts from A4 each time, so a second call with landscape does not swap back. Another paper
  // size is lost: landscape gives 2970 by 2100 tenths of a millimetre and 1123 by 794 pixels.
  const PageSettings a4;
  Page.Orientation = orientation;
  Page.PageWidth = a4.PageWidth;
  Page.PageHeight = a4.PageHeight;
  Page.PaperWidth = a4.PaperWidth;
  Page.PaperHeight = a4.PaperHeight;
  if (Page.IsLandscape()) {
    std::swap(Page.PageWidth, Page.PageHeight);
    std::swap(Page.PaperWidth, Page.PaperHeight);
  }
}

void TpqModel::FitPageToPrinter() {
  Size paper{Page.PaperWidth, Page.PaperHeight};
  if (!IsContinuous()) {
    const auto printer = pqPrinters::Printer();
    paper = {printer->PaperWidth(), printer->PaperHeight()};
  }
  Page.PageWidth = TenthMMToPixels(paper.width);
  Page.PageHeight = TenthMMToPixels(paper.height);
}

int TpqModel::PaperHeightForLines() const {
  if (LineCount() == 0) return Page.PaperHeight;
  const int height = Sum(LastLine().LineRect().bottom, Page.BottomMarginPx);
  // The paper grows with the lines but never falls below the set height. Lines that end at 1500
  // with a margin of 76 need 1576 pixels, about 4170 tenths of a millimetre at 96 dots per inch,
  // more than the 2970 of A4.
  return std::max(Page.PaperHeight, pqPrinters::PixelsToTenthMM(height));
}

void TpqModel::ApplyToPrinter() {
  const pqPrinters::PrinterScope scope;
  const auto printer = pqPrinters::Printer();
  const int index = Page.UsePrinterName ? printer->List().IndexOf(Page.PrinterName)
                                        : pqPrinters::kDefaultPrinterIndex;
  // A negative index leaves the selected printer as it is. The choice must precede FindPaper,
  // which searches the papers of that printer.
  if (index >= 0) printer->SelectPrinter(index);

  pqPrinters::PaperSetting setting{.paperId = pqPrinters::kUserPaperId,
                                   .width = Page.PaperWidth,
                                   .height = Page.PaperHeight,
                                   .bin = printer->Bin()};
  if (!Print.OnePage && Page.PaperName != CustomPaperName()) {
    setting.paperId = FindPaper();
    setting.landscape = Page.IsLandscape();
  }
  printer->SetPageSetting(setting);
}

// Not a mere search: for continuous paper it also changes the model's orientation and, on request,
// its paper name.
int TpqModel::FindPaper(PaperNaming naming) {
  if (IsContinuous()) {
    if (naming == PaperNaming::kRename) Page.PaperName = CustomPaperName();
    Page.Orientation = TpqOrientation::kPortrait;
  }
  const auto printer = pqPrinters::Printer();
  const pqPrinters::TpqPrinterInfo& info = printer->PrinterInfo();
  std::optional<int> index = info.IndexOfPaperName(Page.PaperName);
  // Printers list their papers upright, and few call A4 just "A4".
  if (!index && Page.IsLandscape() && Page.PaperWidth > Page.PaperHeight) {
    // A landscape A4 of 2970 by 2100 is sought as 2100 by 2970. The size as it stands comes next,
    // then the printer's last paper.
    index = info.IndexOfPaperSize(Page.PaperHeight, Page.PaperWidth);
  }
  if (!index) index = info.IndexOfPaperSize(Page.PaperWidth, Page.PaperHeight);
  return index ? info.PaperID(*index) : info.LastPaperID();
}

}  // namespace pq::pqModel
