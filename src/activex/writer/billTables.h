// The two tables of a bill, made from the arrays and texts that a page passes. What should be an
// array and is none throws EConvertError.
#pragma once

#include "platform/table/table.h"
#include "platform/variant/variant.h"

namespace pq::fuWriteData {

// `name`, shortened and numbered as far as needed to be a new field of `table`.
Text MakeFieldName(const table::Table& table, const Text& name);
// The size of a column's field.
int WidthOf(const Variant& colWidth);

const Variant::Array& ArrayOf(const Variant& value);
// An array with the same bounds that holds the text of each element.
Variant ToOleArray(const Variant& array);
// An array of `prefix` + each item of a comma text.
Variant StrToStrArray(const Text& commaText, const Text& prefix);

// The header: one record of the fixed fields, and a field for each "name:value" item.
class HeaderBuilder {
 public:
  // An item with next to no value gets a field of `spareSize` bytes, for a value that comes later.
  HeaderBuilder(const Text& reportType, const Text& title, int spareSize);

  void AddHeadItems(const Variant& items);
  void AddEndItems(const Variant& items);
  // Throws EDatabaseError when the style number does not fit its field.
  table::Table Header() const;

 private:
  void DefineHeadFields(const Text& title);
  // An item without a name is called after `number`.
  void AddItem(const Text& item, int number);

  table::Table header_;
  Text reportType_;
  int spareSize_;
  int itemCount_ = 0;
};

// Stores each "name:value" item in the field of just that name, where there is one. A value that
// reads as a number and is longer than its field throws EDatabaseError, as it does in the rows.
void SetEndItems(table::Table& header, const Variant& items);

// A table without rows, with a field for each title that is not empty.
table::Table DefineColumns(const Variant& colWidths, const Variant& colTitles);

// Appends rows of `colCount` cells each. The cells are numbered from the array's low bound. A text
// longer than its field is cut at a whole character; a number throws EDatabaseError.
void AppendCells(table::Table& rows, int colCount, const Variant::Array& cells);
// Each line of `text` is a cell.
void WriteRowText(table::Table& rows, int colCount, const Text& text);

}  // namespace pq::fuWriteData
