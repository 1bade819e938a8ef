/*
 * Both directions pass through UTF-16; coming back, characters that GBK lacks become "?".
 */
#include "platform/text/qtText.h"

#include <QString>

namespace pq {

QString ToQt(const Text& text) { return QString::fromStdU16String(text.ToUtf16()); }

Text FromQt(const QString& string) { return Text::FromUtf16(string.toStdU16String()); }

}  // namespace pq
