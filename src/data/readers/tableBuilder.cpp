/*
 * Builds tables under limits on columns, field sizes and total bytes, and derives distinct field
 * names from captions. Fields come first, since AppendRow charges by their number; then each
 * AppendRow opens the row that Set fills. Both charge through Spend, which throws once the sum
 * passes 512 MB.
 */
#include "data/readers/tableBuilder.h"

#include <algorithm>
#include <climits>

#include "platform/text/numbers.h"

namespace pq::pqDataReader {
namespace {

constexpr size_t kMaxNameSize = 29;
constexpr int kMaxNamesakes = 99;

constexpr size_t kMaxTableBytes = size_t{512} << 20;
constexpr size_t kBytesOfEmptyCell = 8;

}  // namespace

Text ReplaceInvalidFieldChars(const Text& text) {
  constexpr std::string_view kInvalid = "#@`^!~*/\\|\r\n+";
  std::string name = text.Gbk();
  // Steps by whole characters, because the second byte of a GBK character can equal an ASCII sign
  // such as the backslash, and replacing it would corrupt the character.
  for (size_t i = 0; i < name.size(); i += text.CharSizeAt(i)) {
    if (kInvalid.find(name[i]) != kInvalid.npos) name[i] = '_';
  }
  return Text::FromGbk(name);
}

Text MakeUniqueFieldName(const table::Table& table, const Text& caption) {
  Text name = ReplaceInvalidFieldChars(caption.Truncated(kMaxNameSize));
  if (!table.FindField(name)) return name;

  // Longer names with the same beginning count too: beside 金额 and 金额合计, a new 金额 starts at 3.
  const auto namesakes =
      std::count_if(table.Fields().begin(), table.Fields().end(),
                    [&](const table::Field& field) { return field.name.StartsWith(name); });
  // A numbered name may be taken already, by a caption that differs only in case.
  for (auto number = namesakes + 1; number <= kMaxNamesakes; ++number) {
    Text numbered = name + IntText(static_cast<int>(number));
    if (!table.FindField(numbered)) return numbered;
  }
  throw Exception(Format("截短后重名字段“%s”不能超过99个"_t, name));
}

void CheckColumnCount(size_t count) {
  if (count > kMaxColumns) throw Exception(Format("字段不能超过%d个"_t, kMaxColumns));
}

int TableBuilder::AddField(const Text& name, int size) {
  CheckColumnCount(table_.Fields().size() + 1);
  if (size > kMaxFieldSize) throw Exception(Format("字段“%s”的长度 %d 过大"_t, name, size));
  return table_.AddField({.name = name, .size = size});
}

void TableBuilder::AppendRow() {
  Spend(table_.Fields().size() * kBytesOfEmptyCell);
  table_.AppendRow();
}

void TableBuilder::ReserveRows(size_t count) {
  const size_t bytesOfRow = table_.Fields().size() * kBytesOfEmptyCell;
  if (bytesOfRow == 0 || spent_ > kMaxTableBytes) return;
  // One row beyond the budget, where AppendRow throws anyway: 5000 columns and nothing spent give
  // 536870912 / 40000 + 1 = 13422.
  const size_t allowed = (kMaxTableBytes - spent_) / bytesOfRow + 1;
  table_.ReserveRows(static_cast<int>(std::min({count, allowed, size_t{INT_MAX}})));
}

void TableBuilder::Set(int field, Text value) {
  // Comes on top of the 8 bytes that AppendRow charged for the cell; setting a cell again is
  // charged again.
  Spend(std::max(value.Size(), kBytesOfEmptyCell));
  table_.Set(table_.RowCount() - 1, field, std::move(value));
}

void TableBuilder::Spend(size_t bytes) {
  spent_ += bytes;
  if (spent_ > kMaxTableBytes) {
    throw Exception(Format("报表数据不能超过 %d MB"_t, kMaxTableBytes >> 20));
  }
}

}  // namespace pq::pqDataReader
