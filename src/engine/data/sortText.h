// The text in which a style keeps its sort fields: "#客户<升序>;#金额<降序>".
#pragma once

#include "data/pqClientDB.h"

namespace pq::pqEngine {

using SortKey = pqClientDB::Index::Key;

// A name keeps its "#", where it has one. A field is ascending unless it is marked as descending.
std::vector<SortKey> ParseSortText(const Text& text);
Text BuildSortText(const std::vector<SortKey>& keys);

}  // namespace pq::pqEngine
