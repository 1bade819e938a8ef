/*
 * Decides whether an exported text can become a number or a date in a sheet without losing
 * anything. IsExportNumber is the gate, and HasExponent and DecimalsOf then help to choose the
 * format of what it lets through. Whatever fails both tests is left to the caller as text.
 */
#include "output/export/exportValues.h"

#include "foundation/vlUtils.h"
#include "platform/workbook/workbook.h"

namespace pq::pqOutput {
namespace {

constexpr size_t kMaxIntegerDigits = 9;
// A sheet's numbers have this many significant digits.
constexpr size_t kExactDigits = 15;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }
size_t DigitCount(std::string_view text) { return std::ranges::count_if(text, IsDigit); }

// Counts from the first to the last non-zero digit, passing over points and commas: 0.00120300 has
// four, and zero has none.
size_t SignificantDigits(std::string_view number) {
  constexpr std::string_view kNonZero = "123456789";
  const size_t first = number.find_first_of(kNonZero);
  if (first == number.npos) return 0;
  return DigitCount(number.substr(first, number.find_last_of(kNonZero) + 1 - first));
}

// Tells 1,234.5 from a list such as 1,2,3.
bool CommasSeparateThousands(const Text& number) {
  if (!number.Contains(',')) return true;
  const TextList groups = number.Trimmed().Before('.').Split(',');
  // Fewer than two groups means that the comma stands after the decimal point, as in 1.5,6.
  if (groups.size() < 2) return false;
  if (number.Contains('.') && number.After('.').Contains(',')) return false;
  const size_t leading = DigitCount(groups.front().Gbk());
  return leading >= 1 && leading <= 3 &&
         std::all_of(groups.begin() + 1, groups.end(),
                     [](const Text& group) { return group.Size() == 3; });
}

}  // namespace

bool IsExportNumber(const Text& text) {
  if (!vlUtils::IsNumeric(text, vlUtils::LeadingZero::kReject)) return false;
  const std::string_view number = text.Gbk();
  // The exponent is cut off first, as its digits add no precision.
  const std::string_view digits = number.substr(0, number.find_first_of("Ee"));
  // The limit is for whole numbers: 1234567890 stays text, but 1234567890.5 may be a number.
  if (!text.Contains('.') && DigitCount(digits) > kMaxIntegerDigits) return false;
  return SignificantDigits(digits) <= kExactDigits && CommasSeparateThousands(text);
}

bool HasExponent(const Text& number) { return number.FindAnyOf("Ee") != Text::npos; }

// Call it after HasExponent has said no: in 5.5E15 the digits of the exponent would count as
// decimals and give 3.
int DecimalsOf(const Text& number) {
  return number.Contains('.') ? static_cast<int>(DigitCount(number.After('.').Gbk())) : 0;
}

std::optional<int> ParseExportDate(const Text& text) {
  // Insists on the full form, so 2024-3-5 stays text.
  if (text.Size() != 10 || text[4] != '-') return std::nullopt;
  const std::optional<DateTime> date = ParseDate(text);
  return date ? workbook::DayNumber(*date) : std::nullopt;
}

Text CleanCellText(Text text) {
  if (text.FindAnyOf("\t\n") == Text::npos) return text;
  return text.Replaced("\t"_t, {}).Replaced("\n\r"_t, {});
}

}  // namespace pq::pqOutput
