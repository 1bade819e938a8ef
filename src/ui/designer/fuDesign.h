#pragma once

#include "engine/pqEngine.h"

namespace pq::fuDesign {

// The modal window in which the user designs the styles of the engine's template. Afterwards the
// engine stands on the style that was last shown, as it is stored.
void ShowDesigner(pqEngine::TpqEngine& engine);

}  // namespace pq::fuDesign
