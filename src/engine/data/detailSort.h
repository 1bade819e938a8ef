// The order in which a style wants its detail rows.
#pragma once

#include <optional>

#include "data/pqClientDB.h"

namespace pq::pqEngine {

// The index for a text such as "客户<升序>;金额<降序>". Throws when `data` lacks one of the fields.
pqClientDB::Index DetailSortIndex(const Text& sortText, const table::Table& data);

// `data` with float fields in place of those text fields of `index` that hold only numbers, so that
// they sort by value; nothing when there are none.
std::optional<table::Table> RetypeNumericFields(const table::Table& data,
                                                const pqClientDB::Index& index);

}  // namespace pq::pqEngine
