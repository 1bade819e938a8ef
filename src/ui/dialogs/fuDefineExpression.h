#pragma once

#include <vector>

#include "engine/pqEngine.h"

namespace pq::fuDefineExpression {

// Lets the user edit the custom fields of a style. Only OK, which gives true, changes `fields`; the
// caller then has the engine add them to the data.
bool Execute(pqEngine::TpqEngine& engine, std::vector<pqModel::TExpressInfo>& fields);

}  // namespace pq::fuDefineExpression
