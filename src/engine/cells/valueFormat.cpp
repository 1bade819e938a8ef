/*
 * Turns field values, numbers and dates into the texts that cells show. FormatNumberIn first tries
 * to format a decimal straight from its digits and falls back on reading the number and calling
 * FormatNumber. Texts that are not a number or a date pass through the formatters unchanged, so
 * callers need not sort them out beforehand.
 */
#include "engine/cells/valueFormat.h"

#include "base/pqUtils.h"
#include "engine/processState.h"
#include "foundation/vlUtils.h"
#include "platform/core/shortcuts.h"
#include "platform/table/valueBytes.h"
#include "platform/text/numbers.h"

namespace pq::pqEngine {
namespace {

constexpr int kDefaultDecimals = 2;

// Among the binary types blobs alone have a text; fields of the others show empty.
bool HasText(table::FieldType type) {
  return table::KindOf(type) != table::Kind::kBinary || type == table::FieldType::kBlob;
}

}  // namespace

Text FieldValueText(const pqClientDB::TpqClientDataSet& set, int row, int field) {
  // A bill's masterRow can lie outside an empty master set, so such a row is an ordinary case.
  if (row < 0 || row >= set.RecordCount()) return {};
  const table::FieldType type = set.FieldAt(field).type;
  if (type == table::FieldType::kBoolean) {
    // A null is no "×", which says false: it shows empty, as every other null does.
    const table::Value value = set.Get(row, field);
    const bool* const flag = std::get_if<bool>(&value);
    return flag ? pqUtils::BoolToCheckMark(*flag) : Text();
  }
  return HasText(type) ? set.AsText(row, field) : Text();
}

bool ShowsStoredBytes(const pqClientDB::TpqClientDataSet& set, int field) {
  const table::FieldType type = set.FieldAt(field).type;
  // Kinds of a fixed size have to be converted to text, so their bytes are not what shows.
  return HasText(type) && !table::FixedSize(table::KindOf(type));
}

Text FormatNumber(double number, const pqModel::TpqCell& cell) {
  const int format = cell.NumberFormat();
  // Both formats in capitals come first because they use neither the decimals nor the thousand
  // separators chosen below.
  if (format == pqModel::kNumberInCapitals) return pqUtils::NumberToChinese(number);
  if (format == pqModel::kMoneyInCapitals) return pqUtils::MoneyToChinese(number);
  // Here an exact zero loses its decimals, "0" and not "0.00", but just in a cell with a format of
  // its own; 0.001 at two decimals is not caught.
  if (format >= 0 && number == 0 && IsJsonData()) return "0"_t;

  const int decimals = format >= 0 ? format : kDefaultDecimals;
  return cell.AccountTotal() ? ThousandsText(number, decimals) : FixedText(number, decimals);
}

Text FormatNumberIn(const Text& value, const pqModel::TpqCell& cell) {
  // Most values are plain decimals, and those need not be read as numbers.
  const int format = cell.NumberFormat();
  // Any other negative format has to go through FormatNumber, which knows what it means.
  if ((format >= 0 || format == pqModel::kNoNumberFormat) && shortcuts::Enabled()) {
    const int decimals = format >= 0 ? format : kDefaultDecimals;
    if (auto text = FixedTextOfDecimal(value.Gbk(), decimals, cell.AccountTotal())) return *text;
  }
  const std::optional<double> number = vlUtils::NumberOfText(value);
  return number ? FormatNumber(*number, cell) : value;
}

Text FormatDate(const Text& value) {
  const std::optional<DateTime> moment = ParseDateTime(value);
  // The hyphen is required as well, so a text that parses as a moment but has none stays as it is.
  if (!moment || !value.Contains('-')) return value;
  const Text date = vlUtils::FormatChineseDate(*moment);
  // Midnight counts as no time: "2024-03-05 00:00:00" shows the date alone.
  return TimeOfDay(*moment).count() > 0 ? date + ' ' + TimeText(*moment) : date;
}

}  // namespace pq::pqEngine
