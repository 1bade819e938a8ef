// What all engines of the process share. Safe on any thread.
#pragma once

#include <cstdint>

namespace pq::pqEngine {

// How often the current document has been printed and exported.
int GetPrintTimes();
int GetExportTimes();
void AddPrintTimes(int count);
void IncExportTimes();
// Both together, as they count against the limit.
int64_t TimesUsed();
// Sets both counts to 0.
void ResetPrintTimes();

// The most prints and exports together that the host allows; -1 until it says.
int GetPrintTimesLimit();
void SetPrintTimesLimit(int limit);
// Whether the windows disable their print buttons. For them, unlike for the engine's own guard, a
// limit of 0 allows nothing.
bool IsPrintLimitUsedUp();

// Whether the preview and the designer show their print button.
bool GetPrintButtonVisible();
void SetPrintButtonVisible(bool visible);

// Once the process has loaded JSON data, a zero prints as "0" whatever its number format.
bool IsJsonData();
void NoteJsonData();

}  // namespace pq::pqEngine
