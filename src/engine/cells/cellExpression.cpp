/*
 * Evaluates a cell's expression by parsing it into a tree whose names are replaced, during the
 * parse, by literals from the line's cells or from the field lookup. A single quote anywhere in
 * the expression switches the whole calculation to texts, so that literals and tree result are
 * texts instead of floats. Prev, Next and Cell read what other cells of the line last stored, so a
 * cell must have been evaluated before an expression refers to it.
 */
#include "engine/cells/cellExpression.h"

#include "engine/cells/valueFormat.h"
#include "foundation/vlUtils.h"
#include "platform/text/commaText.h"

namespace pq::pqEngine {
namespace {

using pqExpressions::ExpressionPtr;
using pqExpressions::TmrFloatLiteral;
using pqExpressions::TmrParameterList;
using pqExpressions::TmrStringLiteral;

// Holds references to its arguments, so it may not outlive the call that supplies them;
// ApplyExpression uses it as a temporary.
class Calculation {
 public:
  Calculation(const BandLine& line, const BandCell& cell, const FieldLookup& lookUp)
      : line_(line), cell_(cell), lookUp_(lookUp), worksOnTexts_(cell.expression.Contains('\'')) {}

  ExpressionResult Run() const {
    const Text& expression = cell_.expression;
    // After "=" the cell's own value takes part only where the expression names Self.
    if (expression.StartsWith('=')) return Evaluate(expression.Mid(1));

    const Text self = Self();
    // A value that is no number is returned as it is, without its expression: "*1.13" leaves "abc"
    // as "abc".
    if (!vlUtils::IsNumeric(self)) return self;
    // Takes lastValue with any thousand separators still in it, whereas Self has them removed.
    if (worksOnTexts_) return Evaluate(Quoted(cell_.lastValue, '\'') + expression);
    // The value goes in as a float literal: as an integer it could overflow, and the parser reads
    // neither ".5" nor "1E+5" as numbers.
    return Evaluate("Self "_t + expression);
  }

 private:
  ExpressionResult Evaluate(const Text& text) const {
    const ExpressionPtr tree =
        pqExpressions::CreateExpression(text, [this](const Text& name, TmrParameterList params) {
          return ResolveIdentifier(name, params);
        });
    // Without a tree the result is the number 0, even where the expression works on texts.
    if (!tree) return 0.0;
    if (worksOnTexts_) return tree->AsString();
    return tree->AsFloat();
  }

  ExpressionPtr ResolveIdentifier(const Text& name, const TmrParameterList& params) const {
    const int64_t column = cell_.style->Column();
    // These four names are tested before the lookup, so a field of the same name cannot be
    // reached.
    if (SameText(name, "Self"_t)) return Literal(Self());
    if (SameText(name, "Prev"_t)) return CellLiteral(column - OnlyInteger(params));
    if (SameText(name, "Next"_t)) return CellLiteral(column + OnlyInteger(params));
    if (SameText(name, "Cell"_t)) return CellLiteral(OnlyInteger(params));

    if (!params.IsEmpty()) {
      throw pqExpressions::EExpression(Format("字段名“%s”后面不能跟参数"_t, name));
    }
    const std::optional<Text> value = lookUp_(name);
    if (!value) throw Exception(Format("不能使用不存在的字段“%s”"_t, name));
    return Literal(*value);
  }

  static int OnlyInteger(const TmrParameterList& params) {
    pqClientDB::TpqClientDataSet::CheckParams(params, {pqExpressions::TExprType::ttInteger});
    return params.AsInteger(0);
  }

  Text Self() const { return vlUtils::RemoveThousandSeparators(cell_.lastValue); }

  ExpressionPtr Literal(const Text& value) const {
    if (worksOnTexts_) return TmrStringLiteral::Create(value);
    // A text that is no number counts as 0 instead of stopping the calculation.
    return TmrFloatLiteral::Create(vlUtils::NumberOfText(value).value_or(0));
  }

  ExpressionPtr CellLiteral(int64_t column) const {
    // Columns count from 0: in column 3, Prev(1) reads column 2 and Next(1) column 4. They are 64
    // bits wide so that a huge parameter ends in this check and not in an overflow.
    if (column < 0 || column >= std::ssize(line_.cells)) {
      throw Exception(
          Format("单元格索引 %d 超出范围 [0, %d]"_t, column, std::ssize(line_.cells) - 1));
    }
    const BandCell& other = line_.cells[column];
    if (worksOnTexts_) return TmrStringLiteral::Create(other.lastValue);
    const double value = vlUtils::NumberOfText(other.lastValue).value_or(0);
    // The stored result goes before the number read from the cell's text, which serves where there
    // is none.
    return TmrFloatLiteral::Create(other.lastResult.value_or(value));
  }

  const BandLine& line_;
  const BandCell& cell_;
  const FieldLookup& lookUp_;
  const bool worksOnTexts_;
};

}  // namespace

ExpressionResult ApplyExpression(const BandLine& line, const BandCell& cell,
                                 const FieldLookup& lookUp) {
  return Calculation(line, cell, lookUp).Run();
}

}  // namespace pq::pqEngine
