/*
 * Runs poppler's command-line tools on a PDF and turns what they print into values a test can
 * compare. The text functions cut the output into lines and pick fields by their place or key, so
 * they depend on the tools' output layout. RenderPdfPage instead takes a grey picture of one page,
 * whose pixels GreyImage then measures.
 */
#include "support/pdf.h"

#include <cmath>
#include <set>
#include <sstream>

#include "support/tool.h"

namespace pq::test {
namespace {

std::string WithSingleBlanks(const std::string& line) {
  std::string result;
  for (const std::string& word : Pieces(line, ' ')) {
    if (!word.empty()) result += (result.empty() ? "" : " ") + word;
  }
  return result;
}

}  // namespace

std::vector<std::string> PdfPageTexts(const Path& pdf) {
  std::vector<std::string> texts;
  for (const std::string& page : Pieces(OutputOf("pdftotext -layout -enc UTF-8", pdf, "-"), '\f')) {
    // Added before any line is looked at, so a page without words keeps its place as an empty
    // string.
    std::string& text = texts.emplace_back();
    for (const std::string& line : Pieces(page)) {
      if (const std::string words = WithSingleBlanks(line); !words.empty()) text += words + "\n";
    }
  }
  return texts;
}

std::vector<Size> PdfPageSizes(const Path& pdf) {
  const auto tenths = [](double points) {
    // An inch is 254 tenths of a millimetre or 72 points: 595 points give 2099, 842 give 2970.
    return static_cast<int>(std::lround(points * 254 / 72));
  };
  std::vector<Size> sizes;
  for (const std::string& line : Pieces(OutputOf("pdfinfo -f 1 -l 1000000", pdf))) {
    std::istringstream in(line);
    std::string page, number, key, by;
    double width = 0, height = 0;
    in >> page >> number >> key >> width >> by >> height;
    // Only lines such as "Page 1 size: 595 x 842 pts" pass; on others the numbers fail to parse or
    // the words differ.
    if (in && page == "Page" && key == "size:") sizes.push_back({tenths(width), tenths(height)});
  }
  return sizes;
}

std::string PdfInfo(const Path& pdf, const std::string& key) {
  for (const std::string& line : Pieces(OutputOf("pdfinfo -enc UTF-8", pdf))) {
    // The colon keeps "Page" from matching "Pages: 3".
    if (line.starts_with(key + ":")) return WithSingleBlanks(line.substr(key.size() + 1));
  }
  return {};
}

int PdfPictureCount(const Path& pdf) {
  constexpr size_t kTypeColumn = 2;
  constexpr size_t kObjectColumn = 10;
  std::set<std::string> objects;
  for (const std::string& line : Pieces(OutputOf("pdfimages -list", pdf))) {
    const std::vector<std::string> columns = Pieces(WithSingleBlanks(line), ' ');
    if (columns.size() > kObjectColumn && columns[kTypeColumn] == "image") {
      // A picture shown on three pages is listed three times with one object number, and the set
      // counts it once.
      objects.insert(columns[kObjectColumn]);
    }
  }
  return static_cast<int>(objects.size());
}

Rect GreyImage::InkBounds(const Rect& area) const {
  constexpr int kNearlyWhite = 224;
  // Starts inside out, so the first dark pixel sets all four sides. A lone one at (3, 4) gives
  // left 3, top 4, right 4, bottom 5; with none the rectangle stays inside out and counts as
  // empty.
  Rect ink{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (At(x, y) >= kNearlyWhite) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
             std::max(ink.bottom, y + 1)};
    }
  }
  return ink.IsEmpty() ? Rect() : ink;
}

double GreyImage::Darkness(const Rect& area) const {
  double sum = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) sum += 255 - At(x, y);
  }
  // The area must not be empty, as its sides are divisors. One black and one white pixel give 255
  // / 255 / 2 / 1 = 0.5.
  return sum / 255 / area.Width() / area.Height();
}

GreyImage RenderPdfPage(const Path& pdf, int page, int dpi) {
  const std::string number = std::to_string(page);
  const std::string pgm =
      OutputOf("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + number + " -l " + number, pdf);
  GreyImage image;
  std::string magic;
  std::istringstream(pgm.substr(0, 32)) >> magic >> image.size.width >> image.size.height;
  // A pixel is one byte and the pixels come last, so counting from the end skips the rest of the
  // header.
  image.pixels = pgm.substr(pgm.size() - static_cast<size_t>(image.size.width) * image.size.height);
  return image;
}

}  // namespace pq::test
