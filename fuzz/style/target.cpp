// A .QVK file: loaded, laid out, saved, loaded again, and painted on the screen and on paper.
#include <QImage>
#include <QPainter>

#include "base/pqUtils.h"
#include "harness/blankCanvas.h"
#include "harness/harness.h"
#include "model/pqSerializer.h"
#include "model/template.h"
#include "platform/canvas/pdfDocument.h"
#include "platform/desktop/application.h"
#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::fuzz {
namespace {

using namespace pqModel;

constexpr Rect kWindow{0, 0, 500, 250};

// Runs once per installation folder in effect: later inputs find the file and return before
// drawing anything.
void InstallPicture() {
  const Path file = test::Installation() / "logo.png";
  if (files::IsFile(file)) return;
  QImage picture(3, 2, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  Require(picture.save(file.c_str()), "the seeds' picture is there");
}

// A style that refuses to be saved passes unchecked. Once it has been saved, the reload and the
// second save stand outside Succeeds, and both saves must match byte for byte.
void CheckSavedForm(const TpqTemplate& style) {
  Bytes saved;
  if (!Succeeds([&] { saved = style.SaveToStream(); })) return;
  TpqTemplate copy;
  copy.LoadFromStream(saved, PaperUse::kKeepPaper);
  Require(copy.SaveToStream() == saved, "a saved style loads as it was");
}

void PaintOnScreen(TpqTemplate& style) {
  QImage window(kWindow.Width(), kWindow.Height(), QImage::Format_RGB32);
  QPainter painter(&window);
  // ReportScale is a percentage: 150 gives the canvas a factor of 1.5.
  style.PaintPage(*canvas::ScreenCanvas(painter, style.ReportScale / 100.0), kWindow,
                  PaintMode::kPreview);
}

void PaintOnPaper(TpqTemplate& style) {
  const PageSettings& page = style.Page;
  canvas::PdfDocument document(test::Sandbox() / "style.pdf", page.PaperName);
  style.PrintPage(
      document.NewPage({page.PaperWidth, page.PaperHeight}, {page.PageWidth, page.PageHeight}));
  document.Finish();
}

}  // namespace

bool Run(ByteView input) {
  desktop::EnsureApplication();
  InstallPicture();
  // Set for every input, since the text is not part of the style: 6 bytes give the watermark, 7
  // bytes an empty text.
  pqUtils::SetWatermarkText(input.size() % 3 == 0 ? "试用 sample"_t : Text());
  TpqTemplate style;
  const auto loads = [&](Compat compat) {
    return Succeeds([&] { pqSerializer::Load(style, input, compat, PaperUse::kApplyToPrinter); });
  };
  // kOn is tried only after kOff has failed, and on the same style object.
  if (!loads(Compat::kOff) && !loads(Compat::kOn)) return false;

  CheckSavedForm(style);
  // May fail without ending the run; the layout calls below have no such allowance.
  Succeeds([&] { style.ApplyToPrinter(); });
  style.SplitBands();
  style.CellAtPoint({100, 100});
  style.PtInPrintArea({100, 100});
  BlankCanvas blank;
  style.PaintPage(blank, kWindow, PaintMode::kDesign);
  Succeeds([&] { style.PrintPage(blank); });

  // Opening fonts takes much longer than all the rest, so only some inputs are really drawn.
  const size_t lot = std::hash<ByteView>()(input) % 6;
  // The lot comes from the input's bytes, so a repeated input takes the same path; lots 2 to 5
  // draw nothing.
  if (lot == 0) PaintOnScreen(style);
  if (lot == 1) Succeeds([&] { PaintOnPaper(style); });
  return true;
}

}  // namespace pq::fuzz
