#pragma once

#include "printing/pageSetting.h"

namespace pq::fuPageSetup {

// Lets the user choose printer, paper, margins and copies. On OK, which gives true, `setting` holds
// the choices and the process's printer stands on that printer and paper; a cancel changes neither.
bool Execute(pqPrinters::TpqPageSetting& setting);

}  // namespace pq::fuPageSetup
