#pragma once

#include <QComboBox>
#include <QListWidget>

#include "platform/text/qtText.h"

namespace pq::ui {

inline QStringList ToQtList(const TextList& texts) {
  QStringList strings;
  for (const Text& text : texts) strings.append(ToQt(text));
  return strings;
}

// Replaces the items without a signal. An index outside them selects nothing.
inline void SetItems(QComboBox& combo, const TextList& items, int selected = 0) {
  const QSignalBlocker silence(combo);
  combo.clear();
  combo.addItems(ToQtList(items));
  combo.setCurrentIndex(selected);
}

inline void SetItems(QListWidget& list, const TextList& items, int selected) {
  const QSignalBlocker silence(list);
  list.clear();
  list.addItems(ToQtList(items));
  list.setCurrentRow(selected);
}

// -1 for none. The current row is not the same: a list gets one merely by taking the focus.
inline int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.front());
}

}  // namespace pq::ui
