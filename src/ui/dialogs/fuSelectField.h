// Lets the user pick one of the engine's fields. The result is empty after a cancel.
#pragma once

#include "engine/pqEngine.h"

namespace pq::fuSelectField {

// The new text for a cell that holds `current`, which OK without a field leaves as it is.
Text SelectCellText(pqEngine::TpqEngine& engine, const Text& current);
// Asks for no more than a detail field, and gives it as styles store it: "#金额".
Text SelectDetailField(pqEngine::TpqEngine& engine);

}  // namespace pq::fuSelectField
