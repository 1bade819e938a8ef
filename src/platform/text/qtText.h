// Text to and from Qt's strings, for the code that may use Qt.
#pragma once

#include "platform/text/text.h"

class QString;

namespace pq {

QString ToQt(const Text& text);
Text FromQt(const QString& string);

}  // namespace pq
