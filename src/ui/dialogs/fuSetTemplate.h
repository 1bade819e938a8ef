#pragma once

#include "engine/pqEngine.h"

namespace pq::fuSetTemplate {

// Lets the user edit the print options of `model`, picking among the fields of `engine`. On OK,
// which gives true, they are written back; a cancel changes nothing.
bool Execute(pqEngine::TpqEngine& engine, pqModel::TpqModel& model);

}  // namespace pq::fuSetTemplate
