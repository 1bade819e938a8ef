// The built-in functions of the language.
#pragma once

#include "data/expressions/expression.h"

namespace pq::pqExpressions {

// The call of the built-in function with this upper-case name, which takes the arguments out of
// `params`; null, leaving them there, when there is none. Arguments are checked at each read.
ExpressionPtr CreateStandardFunction(const Text& name, TmrParameterList& params);
// Whether CreateStandardFunction makes a call for this name.
bool IsStandardFunction(const Text& name);

}  // namespace pq::pqExpressions
