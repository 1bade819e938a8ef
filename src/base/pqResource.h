// The library's string table.
#pragma once

#include "platform/text/text.h"

class QObject;

namespace pq::pqResource {

inline constexpr int kPrintPageFailed = 45059;  // Takes the page number.
inline constexpr int kDefaultPrinter = 47007;
inline constexpr int kFirstStandardPaper = 47008;  // 67 of them.
inline constexpr int kDefaultJobTitle = 47209;
inline constexpr int kDefaultBin = 47435;
inline constexpr int kCustomPaper = 47482;
inline constexpr int kFirstChinesePaper = 47490;  // 7 of them.
inline constexpr int kVirtualPrinter = 47497;
inline constexpr int kUntitledJob = 65056;
inline constexpr int kAbout = 65057;
inline constexpr int kWrongSetting = 65064;  // Takes what is wrong.

// Empty when there is no such entry.
Text LoadResString(int id);

// Gives a text property of a control ("text", "title", "windowTitle") the entry's text. Changes
// nothing when either is missing.
void SetCompText(QObject& component, const char* propertyName, int id);

}  // namespace pq::pqResource
