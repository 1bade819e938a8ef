// A list of the styles of a template, whose numbers may skip one.
#pragma once

#include <QComboBox>

#include "store/styleEntries.h"
#include "ui/widgets/lists.h"

namespace pq::ui {

// Shows the entries ("1:基本样式", "3:针式三联") with the style of that index chosen, without a
// signal; none when the template has no such style.
inline void ShowStyles(QComboBox& combo, const TextList& entries, int styleIndex) {
  SetItems(combo, entries,
           ToQtList(entries).indexOf(ToQt(pqStore::EntryOfStyle(entries, styleIndex))));
}

// The index of the chosen style; -1 for none.
inline int ChosenStyle(const QComboBox& combo) {
  return pqStore::StyleIndexOfEntry(FromQt(combo.currentText()));
}

}  // namespace pq::ui
