/*
 * Builds the header table and the row table of a bill from what a page passes. HeaderBuilder
 * starts with the fixed fields and one record, gives each item a field of its own, and adds the
 * style number when Header is called. DefineColumns makes the row table without rows, and
 * AppendCells then fills it, working out each cell's column from its number. MakeFieldName keeps
 * the names distinct in both tables.
 */
#include "activex/writer/billTables.h"

#include "activex/billHeader.h"
#include "foundation/vlUtils.h"
#include "platform/text/commaText.h"
#include "platform/text/numbers.h"

namespace pq::fuWriteData {
namespace {

constexpr size_t kMaxFieldNameSize = 31;
constexpr size_t kCutFieldNameSize = 30;
constexpr int kStyleNumberSize = 5;
constexpr int kDefaultColumnSize = 255;

Text NameOfItem(const Text& item) { return item.Contains(':') ? item.Before(':') : Text(); }

// Calls `action` with the text and the array index of each element that is not blank.
void ForEachItem(const Variant& items, auto&& action) {
  const Variant::Array& array = ArrayOf(items);
  int index = array.lowBound;
  for (const Variant& element : array.items) {
    const Text item = element.ToText();
    // A blank element is skipped but still counted, so with low bound 1 the items "a:1", "" and
    // "c:2" arrive with 1 and 3.
    if (!item.Trimmed().IsEmpty()) action(item, index);
    ++index;
  }
}

void SetRowField(table::Table& rows, int row, int column, int colCount, const Text& text) {
  // A negative low bound gives negative columns, since -1 % 3 is -1 in C++.
  if (column < 0 || column >= rows.FieldCount()) {
    throw Exception(Format("记录字段号 %d 超出定义范围 %d (ColCount = %d)"_t, column,
                           rows.FieldCount() - 1, colCount));
  }
  // The row is still -1 when the cells begin in mid-row, as they do with low bound 1 and three
  // columns.
  if (row < 0) throw table::EDatabaseError("行数据必须从第一列开始"_t);
  billHeader::SetWhole(rows, row, column, text);
}

}  // namespace

Text MakeFieldName(const table::Table& table, const Text& name) {
  // A name of size 31 stays whole, while one of 32 is cut to 30.
  const Text base = name.Size() > kMaxFieldNameSize ? name.Truncated(kCutFieldNameSize) : name;
  if (!table.FindField(base)) return base;
  const auto holdsBase = [&](const table::Field& field) { return field.name.Contains(base); };
  // The first number tried is one more than the count of fields whose names contain the base. With
  // "ab" and "ab3" present, a new "ab" starts at 3, finds "ab3" taken and becomes "ab4".
  auto number = std::count_if(table.Fields().begin(), table.Fields().end(), holdsBase) + 1;
  while (table.FindField(base + IntText(number))) ++number;
  return base + IntText(number);
}

int WidthOf(const Variant& colWidth) {
  const int width = colWidth.IsEmptyOrNull() ? 0 : vlUtils::VarToIntDef(colWidth);
  // Widths of 0 and 1 become 255, while 2 stays as it is.
  return width > 1 ? width : kDefaultColumnSize;
}

const Variant::Array& ArrayOf(const Variant& value) {
  if (const auto* array = value.As<Variant::Array>()) return *array;
  throw EConvertError("参数必须是数组"_t);
}

Variant ToOleArray(const Variant& array) {
  Variant::Array texts = ArrayOf(array);
  for (Variant& item : texts.items) item = item.ToText();
  return texts;
}

Variant StrToStrArray(const Text& commaText, const Text& prefix) {
  Variant::Array array;
  for (const Text& item : ParseCommaText(commaText)) array.items.emplace_back(prefix + item);
  return array;
}

HeaderBuilder::HeaderBuilder(const Text& reportType, const Text& title, int spareSize)
    : reportType_(reportType), spareSize_(spareSize) {
  DefineHeadFields(title);
  header_.AppendRow();
  header_.Set(0, billHeader::FieldNamed(header_, billHeader::StyleNameField()), title);
}

table::Table HeaderBuilder::Header() const {
  table::Table header = header_;
  // Stored in a copy and not in the constructor, so a number that does not fit throws from this
  // call and leaves the builder unchanged.
  billHeader::SetWhole(header, 0, billHeader::FieldNamed(header, billHeader::StyleNumberField()),
                       reportType_);
  return header;
}

void HeaderBuilder::DefineHeadFields(const Text& title) {
  header_.AddField({.name = billHeader::StyleNumberField(), .size = kStyleNumberSize});
  // The size follows the title: one of size 4 gets a field of 2 * 4 + 2 = 10.
  header_.AddField(
      {.name = billHeader::StyleNameField(), .size = static_cast<int>(2 * title.Size() + 2)});
  for (const table::Field& field : billHeader::CompanyFields()) header_.AddField(field);
}

void HeaderBuilder::AddHeadItems(const Variant& items) {
  ForEachItem(items, [&](const Text& item, int index) { AddItem(item, index); });
}

void HeaderBuilder::AddEndItems(const Variant& items) {
  ForEachItem(items, [&](const Text& item, int index) { AddItem(item, index + itemCount_); });
}

void HeaderBuilder::AddItem(const Text& item, int number) {
  const Text name = NameOfItem(item).Trimmed();
  // The colon counts here. "No:ab" gives 5 - 2 = 3 and keeps that size, but "No:a" gives 2 and
  // gets spareSize_.
  const int size = static_cast<int>(item.Size() - name.Size());
  const int field = header_.AddField({
      .name = MakeFieldName(header_, name.IsEmpty() ? "字段"_t + IntText(number) : name),
      .size = size > 2 ? size : spareSize_,
  });
  header_.Set(0, field, item.After(':'));
  ++itemCount_;
}

void SetEndItems(table::Table& header, const Variant& items) {
  ForEachItem(items, [&](const Text& item, int) {
    const Text name = NameOfItem(item);
    const std::optional<int> field = header.FindField(name);
    if (field && header.FieldAt(*field).name == name)
      billHeader::SetWhole(header, 0, *field, item.After(':'));
  });
}

table::Table DefineColumns(const Variant& colWidths, const Variant& colTitles) {
  const Variant::Array& widths = ArrayOf(colWidths);
  const Variant::Array& titles = ArrayOf(colTitles);
  table::Table rows;
  // Widths and titles are paired by array index, not by place. With widths from 1 and titles from
  // 0, the first width belongs to the second title.
  std::ptrdiff_t position = widths.lowBound - titles.lowBound;
  for (const Variant& width : widths.items) {
    const Text title = titles.items[CheckedIndex(position++, titles.items.size())].ToText();
    if (title.IsEmpty()) continue;
    rows.AddField({.name = MakeFieldName(rows, title), .size = WidthOf(width)});
  }
  return rows;
}

// `colCount` must not be 0, because the column is a remainder of dividing by it; BillWriter checks
// this beforehand.
void AppendCells(table::Table& rows, int colCount, const Variant::Array& cells) {
  int row = -1;
  int64_t number = cells.lowBound;
  for (const Variant& cell : cells.items) {
    // With low bound 0 and three columns, cell 4 is column 1 of the second row. Each column 0
    // starts a new row.
    const int column = static_cast<int>(number++ % colCount);
    if (column == 0) row = rows.AppendRow();
    SetRowField(rows, row, column, colCount, cell.ToText());
  }
}

void WriteRowText(table::Table& rows, int colCount, const Text& text) {
  const TextList lines = text.Lines();
  AppendCells(rows, colCount, {.items = {lines.begin(), lines.end()}});
}

}  // namespace pq::fuWriteData
