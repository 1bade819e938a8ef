// The expression language of cells, expression fields and row numbers; see docs/expressions.md.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
  friend class RecordTree;
  std::shared_ptr<const Program> program_;
};

class NameSlot;

// Builds the tree of one text for record after record. Where the names of the next record resolve
// to literals of the same classes as before, building would make the same nodes around other
// values, so the tree is kept and only those values change. That holds unless an operator takes
// the type of an IF, which reads its condition, or a name that the resolver is asked for has
// arguments, which it reads. Not for a text that any other thread builds at the same time.
class RecordTree {
 public:
  explicit RecordTree(ParsedExpression expression);
  RecordTree(RecordTree&&) noexcept;
  RecordTree& operator=(RecordTree&&) noexcept;
  ~RecordTree();

  // Where a kept tree had a float for a name, gives the float that the resolver would give for it
  // now, without failing; nothing where the resolver must be asked.
  using FloatOfName = std::function<std::optional<double>(const Text& name)>;

  // What Build of the parsed text with `resolver` gives, with the same failures; null for a blank
  // text. Valid until the next call.
  const TmrExpression* Build(const TIdentifierResolver& resolver,
                             const FloatOfName& floatOfName = {});

 private:
  // Puts this record's values in the kept tree; false where the tree must be built anew.
  bool Refill(const TIdentifierResolver& resolver, const FloatOfName& floatOfName);

  ParsedExpression expression_;
  bool isKeepable_;
  ExpressionPtr tree_;  // The last one built or refilled.
  bool isKept_ = false;
  std::vector<NameSlot*> slots_;       // Owned by `tree_`, in the order of the steps.
  std::vector<ExpressionPtr> values_;  // The next values of the slots, while they are resolved.
};

}  // namespace pq::pqExpressions
