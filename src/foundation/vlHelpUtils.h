#pragma once

#include "platform/text/text.h"

namespace pq::vlHelpUtils {

// Opens a page of the library's help/ folder: the one after "::/" in `topic`, as in
// "PRINTHLP.chm::/Expressions.htm", or else index.htm. A failure is shown, not thrown.
void ShowHelp(const Text& topic);

}  // namespace pq::vlHelpUtils
