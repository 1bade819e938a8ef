/*
 * Resolves the cells of style lines against the data, so that their texts are parsed and their
 * fields found once rather than for each row. BindBand walks the lines, BindCell parses each cell
 * and lets SourceOf choose where its value comes from, and that choice decides what is bound: a
 * system field, joined fields, a single field or nothing.
 */
#include "engine/cells/band.h"

#include "engine/cells/valueFormat.h"

namespace pq::pqEngine {
namespace {

using pqModel::FieldKind;
using Source = BandCell::Source;

std::vector<BoundField> BindJoinedFields(const ReportData& data, const Text& cellText) {
  std::vector<BoundField> fields;
  for (const Text& part : cellText.Split('+')) {
    const pqModel::FieldReference reference = pqModel::ParseFieldText(part);
    const bool namesField = part.StartsWith('@') || part.StartsWith('#');
    // A part without a prefix keeps its place as an unbound field, which shows as empty: "#a+b+@c"
    // gives three entries, the second without an index.
    fields.push_back(namesField ? BindField(data, reference.kind, reference.name) : BoundField());
  }
  return fields;
}

Source SourceOf(const pqModel::TpqCell& cell, const pqModel::FieldReference& reference) {
  if (cell.HasMaster() || !cell.HasContent()) return Source::kNothing;
  if (!cell.HasFieldPrefix()) return Source::kConstant;
  if (reference.name.IsEmpty()) return Source::kVerbatim;
  if (reference.kind == FieldKind::kSystem) return Source::kSystem;
  // Tested before the value type, so a master field shows its value and is never totalled.
  if (reference.kind == FieldKind::kMaster) return Source::kFields;
  if (reference.valueType != pqModel::ValueType::kRowValue) return Source::kTotal;
  return SameText(reference.name, "qvk"_t) ? Source::kRowNumber : Source::kFields;
}

BandCell BindCell(const pqModel::TpqCell& style, const ReportData& data) {
  BandCell cell{.style = &style,
                .reference = pqModel::ParseFieldText(style.GetText()),
                .expression = style.Expression().Trimmed()};
  const Text& name = cell.reference.name;
  cell.source = SourceOf(style, cell.reference);
  if (cell.source == Source::kSystem) {
    cell.systemField = pqModel::SystemFieldIndex(name);
  } else if (cell.source == Source::kFields && name.Contains('+')) {
    cell.fields = BindJoinedFields(data, style.GetText());
  } else if (cell.source == Source::kFields || cell.source == Source::kTotal) {
    // One entry even when the data lack the field, since EvaluateTotal reads the front one without
    // a check.
    cell.fields = {BindField(data, cell.reference.kind, name)};
  }
  return cell;
}

}  // namespace

BoundField BindField(const ReportData& data, FieldKind set, const Text& name) {
  const pqClientDB::TpqClientDataSet& fields =
      set == FieldKind::kMaster ? data.Master() : data.Detail();
  const std::optional<int> index = fields.FindField(name);
  // The test of index comes first, because ShowsStoredBytes needs a column.
  return {set, index, index && ShowsStoredBytes(fields, *index)};
}

Band BindBand(const pqModel::TpqLineList& lines, const ReportData& data) {
  Band band;
  for (const pqModel::TpqLine* style : lines) {
    BandLine line{.style = style, .hasDataField = style->HasDataField()};
    for (const auto& cell : style->Cells()) {
      line.cells.push_back(BindCell(*cell, data));
      // Makes FormatFieldValue record the values of the whole line, as one cell's expression may
      // read another's.
      line.hasExpressions |= !line.cells.back().expression.IsEmpty();
      line.hasMergedCells |= cell->HasMaster() || cell->HasChildren();
    }
    band.hasMergedCells |= line.hasMergedCells;
    band.lines.push_back(std::move(line));
  }
  return band;
}

}  // namespace pq::pqEngine
