#include "platform/text/dateTime.h"

#include <ctime>

#include "platform/text/numbers.h"

namespace pq {
namespace {

using namespace std::chrono;

// The numbers between the separators; none at all when a piece is not plain digits.
std::vector<int> ParseNumbers(const Text& text, char separator) {
  std::vector<int> numbers;
  for (const Text& piece : text.Split(separator)) {
    const auto number = ParseInt(piece);
    if (!number || piece.FindAnyOf("+- ") != Text::npos) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace

DateTime Now() {
  const auto now = system_clock::now();
  const time_t stamp = system_clock::to_time_t(now);
  tm local{};
  localtime_r(&stamp, &local);
  return DateTime(floor<milliseconds>(now.time_since_epoch()) + seconds(local.tm_gmtoff));
}

std::optional<DateTime> MakeDate(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const year_month_day date = year(y) / m / d;
  if (!date.ok()) return std::nullopt;
  return local_days(date);
}

Text FormatDateTime(const Text& pattern, DateTime value) {
  const year_month_day date(DayOf(value));
  const hh_mm_ss time(TimeOfDay(value));
  const std::pair<std::string_view, int64_t> fields[] = {
      {"yyyy", int(date.year())},        {"mm", unsigned(date.month())},
      {"m", unsigned(date.month())},     {"dd", unsigned(date.day())},
      {"d", unsigned(date.day())},       {"hh", time.hours().count()},
      {"nn", time.minutes().count()},    {"ss", time.seconds().count()},
      {"zzz", time.subseconds().count()}};
  Text result;
  for (size_t at = 0; at < pattern.Size();) {
    const std::string_view rest = std::string_view(pattern.Gbk()).substr(at);
    const auto field =
        std::ranges::find_if(fields, [&](const auto& f) { return rest.starts_with(f.first); });
    if (field == std::end(fields)) {
      result += pattern.Mid(at, pattern.CharSizeAt(at));
      at += pattern.CharSizeAt(at);
    } else {
      const Text digits = IntText(field->second);
      const size_t width = field->first.size();
      result += Text::Repeat('0', width - std::min(width, digits.Size())) + digits;
      at += width;
    }
  }
  return result;
}

Text DateText(DateTime value) { return FormatDateTime("yyyy-mm-dd"_t, value); }

Text TimeText(DateTime value) { return FormatDateTime("hh:nn:ss"_t, value); }

Text DateTimeText(DateTime value) {
  if (DayOf(value) == value || DayOf(value) == kDayZero) return DateText(value);
  return DateText(value) + ' ' + TimeText(value);
}

std::optional<DateTime> ParseDate(const Text& text) {
  const std::vector<int> parts = ParseNumbers(text.Trimmed(), '-');
  if (parts.size() != 3) return std::nullopt;
  return MakeDate(parts[0], parts[1], parts[2]);
}

std::optional<DateTime> ParseTime(const Text& text) {
  const Text time = text.Trimmed();
  std::vector<int> parts = ParseNumbers(time.Before('.'), ':');
  const bool hasFraction = time.Contains('.');
  if (parts.size() == 2 && !hasFraction) parts.push_back(0);
  if (parts.size() != 3 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  const std::vector<int> fraction =
      hasFraction ? ParseNumbers((time.After('.') + "00"_t).Left(3), '.') : std::vector{0};
  if (fraction.size() != 1) return std::nullopt;
  return kDayZero + hours(parts[0]) + minutes(parts[1]) + seconds(parts[2]) +
         milliseconds(fraction[0]);
}

std::optional<DateTime> ParseDateTime(const Text& text) {
  const Text both = text.Trimmed();
  if (!both.Contains(' ')) return both.Contains(':') ? ParseTime(both) : ParseDate(both);
  const auto date = ParseDate(both.Before(' '));
  const auto time = ParseTime(both.After(' '));
  if (!date || !time) return std::nullopt;
  return *date + TimeOfDay(*time);
}

}  // namespace pq
