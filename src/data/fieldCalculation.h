// The value of one expression field in one row, and the names that its expression may use.
#pragma once

#include "data/pqClientDB.h"

namespace pq::pqClientDB {

class FieldCalculation {
 public:
  // Borrows all its arguments. `master` may be null. `names` keeps what the names of the
  // expression stand for in `dataSet`, from row to row; it may be null.
  FieldCalculation(const ExpressionField& field, const TpqClientDataSet& dataSet, int row,
                   const TpqClientDataSet* master, NamedFields* names = nullptr)
      : field_(field), dataSet_(dataSet), row_(row), master_(master), names_(names) {}

  // A calculation without a result, such as a division by zero, gives 0 or an empty text. `tree`
  // is that of the field's expression, kept from the rows before.
  table::Value Calculate(pqExpressions::RecordTree& tree) const;

 private:
  using Params = pqExpressions::TmrParameterList;
  using Node = pqExpressions::ExpressionPtr;

  Node ResolveIdentifier(const Text& name, const Params& params) const;
  // What ResolveIdentifier gives as a float for a name already found to stand for a data field of
  // text, read where it is stored; nothing for any other name.
  std::optional<double> StoredFloat(const Text& name) const;
  // Null when `name` is no function.
  Node CallFunction(const Text& name, const Params& params) const;
  Node Detail(const Params& params) const;
  Node Master(const Params& params) const;
  // Row -1 is that of a set without rows, where all is null.
  Node GetFieldValue(const TpqClientDataSet& dataSet, int row, const Text& name) const;
  int FieldNamed(const TpqClientDataSet& dataSet, const Text& name) const;
  Node FieldValue(const TpqClientDataSet& dataSet, int row, int field) const;
  Node TextLiteral(Text text) const;

  const ExpressionField& field_;
  const TpqClientDataSet& dataSet_;
  int row_;
  const TpqClientDataSet* master_;
  NamedFields* names_;
};

}  // namespace pq::pqClientDB
