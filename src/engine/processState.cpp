/*
 * Holds the counts of prints and exports, their common limit and two display flags as atomics, one
 * set for all engines of the process.
 */
#include "engine/processState.h"

#include <algorithm>
#include <atomic>
#include <climits>

namespace pq::pqEngine {
namespace {

// Constants at first and without destructors, so they serve from loading until the process ends.
constinit std::atomic<int64_t> printTimes = 0;
constinit std::atomic<int> exportTimes = 0;
constinit std::atomic<int> printTimesLimit = -1;
constinit std::atomic<bool> printButtonVisible = true;
constinit std::atomic<bool> jsonData = false;

}  // namespace

// Adding happens in 64 bits and only reading clamps: a count of 3000000000 reads as 2147483647
// instead of turning negative.
int GetPrintTimes() { return static_cast<int>(std::clamp<int64_t>(printTimes, INT_MIN, INT_MAX)); }
int GetExportTimes() { return exportTimes; }
void AddPrintTimes(int count) { printTimes += count; }
void IncExportTimes() { ++exportTimes; }
// Widened before the addition, as two counts near INT_MAX would overflow an int.
int64_t TimesUsed() { return int64_t{GetPrintTimes()} + GetExportTimes(); }

void ResetPrintTimes() {
  printTimes = 0;
  exportTimes = 0;
}

int GetPrintTimesLimit() { return printTimesLimit; }
void SetPrintTimesLimit(int limit) { printTimesLimit = limit; }

bool IsPrintLimitUsedUp() {
  const int limit = GetPrintTimesLimit();
  // With a limit of 3, two prints and one export use it up; -1 sets no limit.
  return limit >= 0 && TimesUsed() >= limit;
}

bool GetPrintButtonVisible() { return printButtonVisible; }
void SetPrintButtonVisible(bool visible) { printButtonVisible = visible; }

bool IsJsonData() { return jsonData; }
void NoteJsonData() { jsonData = true; }

}  // namespace pq::pqEngine
