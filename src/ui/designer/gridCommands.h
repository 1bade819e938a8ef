#pragma once

#include "engine/pqEngine.h"
#include "ui/designer/actions.h"
#include "ui/widgets/pqEditor.h"

namespace pq::fuDesign {

// Connects the actions that work on lines and cells, for as long as `grid` lives.
void ConnectGridCommands(const Actions& actions, pqEditor::TpqEditor& grid,
                         pqEngine::TpqEngine& engine);

// Tells the user, and throws EAbort, when the grid's style belongs to no template.
void CheckTemplate(const pqEditor::TpqEditor& grid);

}  // namespace pq::fuDesign
