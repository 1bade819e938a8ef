/*
 * Checks a page list by its characters alone, and looks up a paper by name first and by size
 * second.
 */
#include "output/printOptions.h"

#include "foundation/vlUtils.h"

namespace pq::pqOutput {

PageListCheck CheckPageList(const Text& pages) {
  if (pages.Gbk().find_first_not_of("0123456789,-") != Text::npos) {
    return PageListCheck::kBadCharacter;
  }
  // Only digits, commas and hyphens are left here, and 0, comma and hyphen all sort below '1'.
  return pages.IsEmpty() || pages[0] >= '1' ? PageListCheck::kValid : PageListCheck::kBadBeginning;
}

int MatchPaper(const pqPrinters::TpqPrinterInfo& printer, const Text& name, int width, int height) {
  if (const auto named = printer.IndexOfPaperName(name)) return printer.PaperID(*named);
  std::vector<pqPrinters::TPaperInfo> papers = printer.Papers();
  // The Chinese papers stand last, and a Chinese name most likely meant one of them.
  if (vlUtils::HasDoubleByteChars(name)) std::ranges::reverse(papers);
  const auto sameSize = std::ranges::find_if(papers, [&](const pqPrinters::TPaperInfo& paper) {
    // A wanted width of 2100 accepts 2099 to 2101. The 64-bit difference cannot overflow.
    return std::abs(int64_t{paper.Width} - width) <= 1 &&
           std::abs(int64_t{paper.Height} - height) <= 1;
  });
  return sameSize == papers.end() ? printer.LastPaperID() : sameSize->Id;
}

}  // namespace pq::pqOutput
