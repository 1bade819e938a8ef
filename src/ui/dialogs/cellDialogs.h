// The dialogs for the looks of cells. Each shows the values of `cell`, which is one of the selected
// ones, and on OK, which gives true, applies them to the editor's whole selection.
#pragma once

#include "ui/widgets/pqEditor.h"

namespace pq::fuCellProp {
// Only `cell` takes the expression, sign and picture, and only the focused cell the number format.
bool Execute(pqEditor::TpqEditor& editor, pqModel::TpqCell& cell);
}  // namespace pq::fuCellProp

namespace pq::fuSetBorder {
bool Execute(pqEditor::TpqEditor& editor, const pqModel::TpqCell& cell);
}

namespace pq::fuSetColor {
bool Execute(pqEditor::TpqEditor& editor, const pqModel::TpqCell& cell);
}

namespace pq::fuSetPadding {
bool Execute(pqEditor::TpqEditor& editor, const pqModel::TpqCell& cell);
}

namespace pq::fuAlignText {
bool Execute(pqEditor::TpqEditor& editor, const pqModel::TpqCell& cell);
}

namespace pq::fuSetFont {
bool Execute(pqEditor::TpqEditor& editor, const pqModel::TpqCell& cell);
}

namespace pq::fuSplitCell {
// Only asks into how many cells; 1 after a cancel.
int Execute(Qt::Orientation split);
}  // namespace pq::fuSplitCell
