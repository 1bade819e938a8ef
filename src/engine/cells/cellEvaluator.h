#pragma once

#include <optional>

#include "engine/cells/band.h"
#include "engine/cells/totals.h"
#include "engine/data/bills.h"

namespace pq::pqEngine {

// Where in its bill a line stands.
struct Position {
  int page = 1;
  int pageCount = 1;
  // The rows of its table down to the line: none in the header, all in the footer.
  Range rowsSoFar;
  std::optional<int> row;  // The one whose values it shows.
  int rowsOnPage = 0;
  bool showsGrandTotals = true;
  // A later table of the same sheet shows them, so this one leaves them out, deferred or not.
  bool grandTotalsFollowOnSheet = false;
};

struct CellValue {
  enum class Kind {
    kText,
    // For the content to fill in or leave out when the page is shown; the cell keeps its reference.
    kDeferred,
    kHiddenTotal,  // A grand total before its page. Its caption goes with it.
  };

  Text text;
  Kind kind = Kind::kText;
};

// Gives the cells of a style their texts, for one pass over the bills. See docs/fields.md.
class CellEvaluator {
 public:
  // All three must outlive it.
  CellEvaluator(const pqModel::PrintOptions& options, ReportData& data, SharedTotals& totals);

  // Also moves the master set to the bill's record, which expression fields may read.
  void BeginBill(const Bill& bill);
  void MoveTo(const Position& position) { position_ = position; }

  // `cell` is one of `line`, whose cells are evaluated from left to right.
  CellValue EvaluateCell(const BandLine& line, BandCell& cell);

 private:
  CellValue EvaluateSystemVariable(const BandLine& line, BandCell& cell);
  Text SystemVariableText(pqModel::SystemField variable);
  Text VoucherNumber(int64_t page, int64_t pageCount) const;

  Text EvaluateFields(const BandLine& line, BandCell& cell);
  Text JoinedValue(const BandCell& cell) const;
  Text ValueText(const BoundField& field) const;

  CellValue EvaluateTotal(const BandLine& line, BandCell& cell);
  Total GrandTotal(const BoundField& field);
  Total PageTotal(const BoundField& field);
  Total TotalToCurrentPage(const BoundField& field);
  Total GroupPageTotal(const BoundField& field);
  Total Sum(const BoundField& field, Range rows, const Text& failure);
  Text FormatTotal(const BandLine& line, BandCell& cell, const Total& total);

  Text FormatFieldValue(const BandLine& line, BandCell& cell, Text value);
  Text EvaluateCellExpression(const BandLine& line, BandCell& cell);
  std::optional<Text> IdentifierValue(const BandLine& line, const Text& name) const;

  const pqModel::PrintOptions& options_;
  ReportData& data_;
  SharedTotals& totals_;
  const DateTime now_ = Now();  // One moment for all pages.
  const BoundField billNumber_;
  Bill bill_;
  Position position_;
  int nextRowNumber_ = 1;
};

}  // namespace pq::pqEngine
