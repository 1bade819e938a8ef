// The expression language of cells, expression fields and row numbers; see docs/expressions.md.
#pragma once

#include <functional>
#include <memory>

#include "data/expressions/expression.h"

namespace pq::pqExpressions {

// Gives the node that stands for a name which is no built-in function, or null when it does not
// know the name. The name comes in upper case. The list is empty for a name without arguments,
// whether or not "()" follows it. What the resolver throws passes through unchanged.
using TIdentifierResolver = std::function<ExpressionPtr(const Text& name, TmrParameterList params)>;

// The tree of `text`; null when the text is blank or begins with ")" or ",". Throws EExpression,
// EConvertError for a number out of range, and whatever reading the type of an operand throws.
ExpressionPtr CreateExpression(const Text& text, const TIdentifierResolver& resolver = {});

struct Program;

// A text that is parsed once and then built for many records. Cheap to copy.
class ParsedExpression {
 public:
  // A fault in the text is thrown by each Build, not here.
  explicit ParsedExpression(const Text& text);

  // Does exactly what CreateExpression does: the same calls of the resolver, the same failures.
  ExpressionPtr Build(const TIdentifierResolver& resolver) const;

 private:
  std::shared_ptr<const Program> program_;
};

}  // namespace pq::pqExpressions
