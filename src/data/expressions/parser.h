// The syntax of the language: from a text to the steps that build its tree.
//
// What a name stands for, even its type, can differ from record to record, and a node takes its
// operands' types when it is made. So it is the steps that are kept; a tree outlives its record
// only where the next one would be built the same (see RecordTree).
#pragma once

#include <functional>
#include <variant>

#include "data/expressions/operators.h"

namespace pq::pqExpressions {

// Each step takes its operands from a stack of nodes and puts one node back.
namespace step {
struct Nothing {};  // A missing operand, or an empty expression.
struct Unary {
  TOperator op;
};
struct Binary {
  TOperator op;
};
struct Comparison {
  TOperator op;
};
struct Name {
  Text name;
  int argumentCount;
  bool isStandard;  // A built-in function, which no resolver is asked for.
};
// A fault in the text ends the steps. Those before it still run, since they may fail first.
struct Fault {
  std::function<void()> raise;
};
}  // namespace step

// A Text, double, int32_t or bool is a literal.
using Step = std::variant<step::Nothing, Text, double, int32_t, bool, step::Unary, step::Binary,
                          step::Comparison, step::Name, step::Fault>;

struct Program {
  std::vector<Step> steps;
};

Program Parse(const Text& text);

}  // namespace pq::pqExpressions
