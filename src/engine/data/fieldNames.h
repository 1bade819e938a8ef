// Long field names. Some hosts' packets hold them cut off, and an optional library beside ours
// knows them in full; styles then use a short form and the data export shows the long one.
#pragma once

#include <map>

#include "platform/table/table.h"
#include "platform/variant/variant.h"

namespace pq::pqEngine {

// The long name for each short one.
using CaptionMap = std::map<Text, Text, LessIgnoringCase>;

// Looks for the library, which stays loaded. Without it packets keep their own names.
void LoadExtension();

// What the library calls the fields of `packet`, in their order; none without the library.
TextList GetDataFieldNames(const Variant& packet);

struct ShortenedTable {
  table::Table data;
  CaptionMap captions;
};

// `data` with its first fields called `names`, and all names cut to a length that styles can hold.
ShortenedTable ShortenFieldNames(const table::Table& data, const TextList& names);

}  // namespace pq::pqEngine
