// What the printer output asks the user, and what it hears back.
#pragma once

#include "printing/pqPrinters.h"

namespace pq::pqOutput {

enum class PageSubset { kAll, kOdd, kEven };

// The paper that the pages are scaled to: portrait, in tenths of a millimetre.
struct ScalePaper {
  int id = -1;  // -1 for none.
  int width = 0;
  int height = 0;
};

// The settings of one print that are no part of the style.
struct JobOptions {
  Text pages;  // As in "1,3,5-12"; empty for all.
  PageSubset subset = PageSubset::kAll;
  int copies = 1;
  bool collate = false;
  int scale = 100;  // Percent. Like the offsets it is carried along and changes no printout.
  ScalePaper scalePaper;
  int offsetTop = 0;
  int offsetLeft = 0;
};

struct PrintRequest {
  JobOptions proposed;  // The dialog starts from its copies, collation and offsets.
  int maxCopies = 0;    // Below 1 for no limit.
  int pageCount = 1;
  // The style's paper. The dialog finds its id on whichever printer is chosen.
  Text paperName;
  pqPrinters::PaperSetting paper;
};

// Whether the user's list of pages may be handed to the printer output.
enum class PageListCheck { kValid, kBadBeginning, kBadCharacter };
PageListCheck CheckPageList(const Text& pages);

// The id of the printer's paper of that name, else of that size, else of its user-defined size.
int MatchPaper(const pqPrinters::TpqPrinterInfo& printer, const Text& name, int width, int height);

}  // namespace pq::pqOutput
