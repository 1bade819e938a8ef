#pragma once

#include "engine/engineWindows.h"

namespace pq::ui {

// The real windows, for TpqEngine::SetWindows. They hold no state and last as long as the process.
pqEngine::EngineWindows& Windows();

}  // namespace pq::ui
