#pragma once

#include <QComboBox>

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

}  // namespace pq::ui
