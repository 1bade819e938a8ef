// The bill that the controls of this process write as the two data files, and give to an engine.
//
// Pages on one installation share the files. Each page prints the bill that it wrote, whatever the
// other pages have written since, and a page that wrote none prints the files as they are. The
// files are always replaced together, so that no reader finds one bill's header beside another's
// rows.
#pragma once

#include "platform/table/table.h"
#include "pq/pqReportIntf.h"

namespace pq::billFiles {

struct Bill {
  table::Table header;
  table::Table rows;
};

// What this process wrote last; a table without fields for a file that it has not written.
Bill OwnBill();
// This process's own where it has written, and otherwise what the files hold, read together.
Bill SavedBill();
// Replaces both files at once, and keeps them as this process's bill.
void Save(const Bill& bill);

// After `report` has saved the data that it loaded, these are this process's bill too.
void TakeOverSavedRows(IpqReport& report);
void TakeOverSavedBill(IpqReport& report);

// Where an engine reads its data. A page may move the engine's folder away from the files that
// the controls write; the engine then reads what lies there.
enum class Source { kOwnBill, kEngineFolder };

// Has `report` read the file, and gives it this process's own instead where another process has
// replaced it since. Gives the header.
table::Table GiveHeader(IpqReport& report, Source source = Source::kOwnBill);
void GiveRows(IpqReport& report, Source source = Source::kOwnBill);

}  // namespace pq::billFiles
