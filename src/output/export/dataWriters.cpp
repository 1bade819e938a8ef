/*
 * Writes the title, master record and detail rows of an export as a workbook or as CSV. Each
 * writer builds a DataLayout under its own Rules, turns it into bytes in memory, saves those and
 * opens the file. Nothing reaches the disk until the whole content exists, so an error while
 * building it leaves an older file untouched. The two workbook writers share DataSheet and differ
 * by its style.
 */
#include "output/export/dataWriters.h"

#include "output/export/exportValues.h"
#include "output/export/exportedFile.h"
#include "platform/files/files.h"
#include "platform/text/commaText.h"
#include "platform/workbook/workbook.h"

namespace pq::pqOutput {
namespace {

using pqProgressor::TpqProgressor;
using workbook::FormatId;
using workbook::HorzAlign;
using workbook::kMaxColumns;
using NumberKind = workbook::NumberFormat::Kind;

// The ways in which the writers' layouts differ.
struct Rules {
  bool usesMaps = false;
  bool skipsInternalFields = false;  // Of the master record.
  bool cutsMaster = false;           // After kMaxColumns fields, with a warning.
  bool cutsDetail = false;
};

constexpr Rules kWorkbookRules{
    .usesMaps = true, .skipsInternalFields = true, .cutsMaster = true, .cutsDetail = true};
// All switches are off: no maps, no fields skipped and no columns cut, hence no warnings either.
constexpr Rules kSlowRules{};
constexpr Rules kCsvRules{.skipsInternalFields = true, .cutsDetail = true};

bool IsInternalField(const Text& name) {
  return name.StartsWith('_') || name == "样式名称"_t || name == "样式编号"_t;
}

// What a file holds, from top to bottom: the title, a line for each master field, an empty line,
// the captions and the detail records.
class DataLayout {
 public:
  struct MasterField {
    Text name;
    Text value;
  };

  // Keeps a reference to the source, which must outlive the layout. The master fields come first,
  // so a warning about them precedes one about the detail.
  DataLayout(const ExportSource& source, const Rules& rules) : source_(source), rules_(rules) {
    ListMasterFields();
    const int columns = FieldsTaken(source.detail, rules.cutsDetail, "明细"_t);
    const NameMap* map = rules.usesMaps ? source.detailMap : nullptr;
    for (int column = 0; column < columns; ++column) {
      captions_.push_back(GetExportCaption(column, source.detail, source.master, map));
    }
  }

  const Text& Title() const { return source_.name; }
  const std::vector<MasterField>& MasterFields() const { return masterFields_; }
  const TextList& Captions() const { return captions_; }
  Text Warning() const { return Join(warnings_, "\r\n"_t); }

  // Hands `write` the values of each record, one for each caption.
  void ForEachRecord(TpqProgressor& progress, auto&& write) const {
    // The list is as long as the captions, so cut columns are left out here too. It is reused for
    // each record, so `write` must not hold on to it.
    TextList values(captions_.size());
    for (int row = 0; row < source_.detail.RecordCount(); ++row) {
      for (int column = 0; column < std::ssize(values); ++column) {
        values[column] = CleanCellText(source_.detail.AsText(row, column));
      }
      write(values);
      progress.StepIt();
    }
  }

 private:
  int FieldsTaken(const pqClientDB::TpqClientDataSet& set, bool cuts, const Text& setName) {
    // A set with exactly kMaxColumns fields passes without a warning.
    if (!cuts || set.FieldCount() <= kMaxColumns) return set.FieldCount();
    warnings_.push_back(setName + "超出256列，只能导出前256列"_t);
    return kMaxColumns;
  }

  void ListMasterFields() {
    // The cut comes before internal fields are skipped, so those count towards the limit.
    const int count = FieldsTaken(source_.master, rules_.cutsMaster, "主表"_t);
    const NameMap* map = rules_.usesMaps ? source_.masterMap : nullptr;
    for (int field = 0; field < count; ++field) {
      Text name = source_.master.FieldAt(field).name;
      if (map && map->contains(name)) name = map->at(name);
      // Judges the name after the map has replaced it, not the field name in the data set.
      if (rules_.skipsInternalFields && IsInternalField(name)) continue;
      masterFields_.push_back({std::move(name), source_.master.CurrentText(field)});
    }
  }

  const ExportSource& source_;
  const Rules rules_;
  std::vector<MasterField> masterFields_;
  TextList captions_;
  TextList warnings_;
};

// An empty text becomes a blank cell, not a cell holding an empty string.
workbook::Value TextOrBlank(const Text& text) {
  return text.IsEmpty() ? workbook::Value() : workbook::Value(text);
}

// The sheet of either workbook writer, filled row by row.
// In twentieths of a point. Spreadsheets do not fit a row to the text of a merged cell.
constexpr int kTitleHeight = 22 * 20;

// Fills the sheet from the top, with row_ as the next free row. AddHeading has to run before the
// first AddRecord, since the merged title is fixed to row 0.
class DataSheet {
 public:
  enum class Style { kStandard, kSlow };

  explicit DataSheet(Style style) : style_(style) {
    if (style == Style::kStandard) sheet_.DefaultColumnWidth = 10;
  }

  const workbook::Workbook& Book() const { return book_; }

  void AddHeading(const DataLayout& layout) {
    const int columns = static_cast<int>(layout.Captions().size());
    // The title spans the table up to a limit: 5 captions merge 5 columns, 30 merge 17, or 16 in
    // the slow style. Without captions there is nothing to merge.
    const int titleWidth = std::min(columns, style_ == Style::kSlow ? 16 : 17);
    if (titleWidth > 0) sheet_.Merge({0, 0, titleWidth, 1});
    // 440 twentieths are 22 points, which leaves room for the 16-point title.
    sheet_.SetRowHeight(row_, kTitleHeight);
    sheet_.SetCell(row_++, 0, TextOrBlank(layout.Title()), title_);
    for (const auto& field : layout.MasterFields()) {
      sheet_.SetCell(row_, 0, field.name, bold_);
      sheet_.SetCell(row_++, 1, TextOrBlank(field.value));
    }
    // Leaves the empty line. With two master fields the title is in row 0, the fields in rows 1
    // and 2, the captions in row 4 and the first record in row 5.
    ++row_;
    for (int column = 0; column < columns; ++column) {
      sheet_.SetCell(row_, column, TextOrBlank(layout.Captions()[column]), bold_);
    }
    ++row_;
  }

  void AddRecord(const TextList& values) {
    for (int column = 0; column < std::ssize(values); ++column) SetValue(column, values[column]);
    ++row_;
  }

 private:
  // Tries number, then date, then text. What IsExportNumber refuses, such as a long code, ends up
  // as text and keeps its digits.
  void SetValue(int column, const Text& text) {
    if (IsExportNumber(text)) {
      sheet_.SetCell(row_, column, vlUtils::NumberOfText(text).value_or(0), FormatOfNumber(text));
    } else if (const std::optional<int> day = ParseExportDate(text)) {
      sheet_.SetCell(row_, column, static_cast<double>(*day), date_);
    } else if (style_ == Style::kSlow) {
      // An empty value is written as a space, so the slow style leaves no blank cells within a
      // record.
      sheet_.SetCell(row_, column, text.IsEmpty() ? " "_t : text, text_);
    } else {
      sheet_.SetCell(row_, column, TextOrBlank(text));
    }
  }

  // The general format would show a long number rounded.
  FormatId FormatOfNumber(const Text& text) {
    constexpr size_t kLongNumber = 11;
    // Short numbers, whole numbers and those with an exponent keep the default format. 12345678.25
    // has 11 characters and a point, so it gets a fixed format with two decimals.
    if (style_ == Style::kSlow || text.Size() < kLongNumber || !text.Contains('.') ||
        HasExponent(text)) {
      return FormatId::kDefault;
    }
    return book_.AddFormat({.number = {NumberKind::kFixed, DecimalsOf(text)}});
  }

  const Style style_;
  // Must stay declared before the sheet and the formats: members are initialised in order of
  // declaration, and those below are created from the book.
  workbook::Workbook book_;
  workbook::Sheet& sheet_ = book_.AddSheet("导出数据"_t);
  const FormatId title_ =
      book_.AddFormat({.font = {.points = 16, .bold = true}, .horzAlign = HorzAlign::kCenter});
  const FormatId bold_ = book_.AddFormat({.font = {.bold = true}});
  const FormatId date_ =
      book_.AddFormat({.number = {NumberKind::kDate}, .horzAlign = HorzAlign::kLeft});
  const FormatId text_ = book_.AddFormat({.number = {NumberKind::kText}});
  int row_ = 0;
};

Bytes MakeXls(TpqProgressor& progress, const DataLayout& layout, DataSheet::Style style) {
  DataSheet sheet(style);
  sheet.AddHeading(layout);
  layout.ForEachRecord(progress, [&](const TextList& values) { sheet.AddRecord(values); });
  progress.SetCaption("正在保存"_t);
  return workbook::ToXls(sheet.Book());
}

// Each line is comma text in GBK ended by CR LF. The same lambda serves the heading and the
// records.
Bytes MakeCsv(TpqProgressor& progress, const DataLayout& layout) {
  Bytes csv;
  const auto addLine = [&](const TextList& values) { csv += ToCommaText(values).Gbk() + "\r\n"; };
  addLine({layout.Title()});
  for (const auto& field : layout.MasterFields()) addLine({field.name, field.value});
  addLine({Text()});
  addLine(layout.Captions());
  layout.ForEachRecord(progress, addLine);
  return csv;
}

}  // namespace

void WriteXLS(TpqProgressor& progress, const ExportSource& source, const Path& file) {
  const DataLayout layout(source, kWorkbookRules);
  SaveExportedFile(file, MakeXls(progress, layout, DataSheet::Style::kStandard));
  OpenExportedFile(progress, file, layout.Warning());
}

void WriteExcelOLE(TpqProgressor& progress, const ExportSource& source, const Path& file) {
  const DataLayout layout(source, kSlowRules);
  SaveExportedFile(file, MakeXls(progress, layout, DataSheet::Style::kSlow));
  // Passes no warning because kSlowRules cuts nothing.
  OpenExportedFile(progress, file);
}

void WriteCSV(TpqProgressor& progress, const ExportSource& source, const Path& file) {
  const DataLayout layout(source, kCsvRules);
  // Saving and opening both use the changed path: a file chosen as a.xls is written as a.csv.
  const Path csvFile = Path(file).replace_extension(".csv");
  SaveExportedFile(csvFile, MakeCsv(progress, layout));
  OpenExportedFile(progress, csvFile, layout.Warning());
}

}  // namespace pq::pqOutput
