// Dates and times of day, without a time zone, and their texts.
#pragma once

#include <chrono>
#include <optional>

#include "platform/text/text.h"

namespace pq {

using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// The day on which a time without a date falls.
inline constexpr std::chrono::local_days kDayZero{std::chrono::year{1899} / 12 / 30};

// The clock on the wall of this machine.
DateTime Now();

// Nothing unless the day exists and lies in the years 1 to 9999.
std::optional<DateTime> MakeDate(int year, int month, int day);

inline std::chrono::local_days DayOf(DateTime value) {
  return std::chrono::floor<std::chrono::days>(value);
}
inline std::chrono::milliseconds TimeOfDay(DateTime value) { return value - DayOf(value); }

// Replaces yyyy, mm, m, dd, d, hh, nn (minutes), ss and zzz (milliseconds); copies all else.
Text FormatDateTime(const Text& pattern, DateTime value);
// 2024-03-05
Text DateText(DateTime value);
// 14:07:09
Text TimeText(DateTime value);
// Both with a blank between; at midnight and on day zero the date alone.
Text DateTimeText(DateTime value);

// 2024-3-5
std::optional<DateTime> ParseDate(const Text& text);
// 14:07, 14:07:09 or 14:07:09.250, on day zero.
std::optional<DateTime> ParseTime(const Text& text);
// A date, a time, or both with a blank between.
std::optional<DateTime> ParseDateTime(const Text& text);

}  // namespace pq
