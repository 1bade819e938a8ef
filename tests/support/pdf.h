// Reads PDF files back through poppler's tools. A file that they refuse throws.
#pragma once

#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/files/path.h"

namespace pq::test {

// The UTF-8 text of each page, row by row as it is laid out. A run of blanks is one blank, no line
// is empty or has a blank at either end, and each ends in "\n".
std::vector<std::string> PdfPageTexts(const Path& pdf);

// In 0.1 mm. A PDF's pages are whole points, so allow 2 either way.
std::vector<Size> PdfPageSizes(const Path& pdf);

// A line of pdfinfo, such as "Title"; empty when there is none.
std::string PdfInfo(const Path& pdf, const std::string& key);

// How often pictures are embedded, however often they are shown.
int PdfPictureCount(const Path& pdf);

struct GreyImage {
  Size size;
  std::string pixels;  // Row by row.

  // 0 is black, 255 white.
  int At(int x, int y) const {
    return static_cast<unsigned char>(pixels.at(static_cast<size_t>(y) * size.width + x));
  }
  // The smallest rectangle around the pixels of `area` that are not nearly white; empty for none.
  Rect InkBounds(const Rect& area) const;
  Rect InkBounds() const { return InkBounds({0, 0, size.width, size.height}); }
  // The mean over `area`: 0 is all white, 1 all black.
  double Darkness(const Rect& area) const;
};

// `page` counts from 1. At 96 dots per inch a pixel is a page pixel; at 254 it is 0.1 mm.
GreyImage RenderPdfPage(const Path& pdf, int page = 1, int dpi = kScreenDpi);

}  // namespace pq::test
