// Lets the user pick one of the engine's fields. The result is empty after a cancel.
#pragma once

#include "engine/pqEngine.h"

namespace pq::fuSelectField {

// The new text for a cell that holds `current`, which OK without a field leaves as it is.
Text SelectCellText(pqEngine::TpqEngine& engine, const Text& current);
// The name of a detail field, without a prefix.
Text SelectFieldName(pqEngine::TpqEngine& engine);

}  // namespace pq::fuSelectField
