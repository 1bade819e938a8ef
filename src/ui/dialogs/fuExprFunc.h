#pragma once

#include "platform/text/text.h"

namespace pq::fuExprFunc {

// Lets the user browse the functions of custom fields. Gives the beginning of a call, as in
// "Copy(", or an empty text when none was chosen.
Text SelectFunction();

}  // namespace pq::fuExprFunc
