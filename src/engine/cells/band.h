// The lines of a style with their references resolved against the data of one generation.
#pragma once

#include <optional>
#include <vector>

#include "engine/data/reportData.h"
#include "model/line.h"

namespace pq::pqEngine {

// A field of the master or the detail set.
struct BoundField {
  pqModel::FieldKind set = pqModel::FieldKind::kDetail;
  std::optional<int> index;       // Nothing for a field that the data lack.
  bool showsStoredBytes = false;  // As ShowsStoredBytes tells of the field.
};

BoundField BindField(const ReportData& data, pqModel::FieldKind set, const Text& name);

struct BandCell {
  enum class Source {
    kNothing,   // An empty or covered cell.
    kConstant,  // The cell's own text, which may be empty beside an expression.
    kVerbatim,  // A text that only begins like a reference.
    kSystem,
    kFields,  // One field, or several that are joined by "+".
    kRowNumber,
    kTotal,
  };

  const pqModel::TpqCell* style = nullptr;
  Source source = Source::kNothing;
  pqModel::FieldReference reference;
  pqModel::SystemField systemField = pqModel::SystemField::kUnknown;
  std::vector<BoundField> fields;
  Text expression;

  // Of the latest evaluation, for the expressions of the same line.
  Text lastValue;
  std::optional<double> lastResult;  // That of its own expression, when it gave a number.
};

struct BandLine {
  const pqModel::TpqLine* style = nullptr;
  std::vector<BandCell> cells;
  bool hasDataField = false;
  bool hasMergedCells = false;  // Covering or covered.
  bool hasExpressions = false;  // Which may read the values of the other cells.
};

struct Band {
  std::vector<BandLine> lines;
  bool hasMergedCells = false;
};

// The lines must outlive the result.
Band BindBand(const pqModel::TpqLineList& lines, const ReportData& data);

}  // namespace pq::pqEngine
