// Joins PDFs that QPdfWriter wrote into one, so that several threads can each write some of the
// pages of one document.
#pragma once

#include <functional>
#include <span>

#include "platform/text/text.h"

namespace pq::pipeline {

struct PageOfPart {
  int part;
  int page;  // From 0, in the order of the part's own pages.
};

// The first part's header, document information and catalog, then every object of each part,
// renumbered, and a page tree that takes the pages in the order of `pages`, which must name each
// page of each part once. `read` gives the whole file of a part, and is asked for each part once,
// in order; `write` gets the joined file piece by piece. Throws Exception for a part that is not
// as QPdfWriter writes them; what was written until then is no PDF.
void JoinPdfs(int partCount, const std::function<Bytes(int part)>& read,
              std::span<const PageOfPart> pages, const std::function<void(ByteView)>& write);

}  // namespace pq::pipeline
