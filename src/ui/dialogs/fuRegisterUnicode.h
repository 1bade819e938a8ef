#pragma once

namespace pq::fuRegisterUnicode {

// Lets the user register the character that fills empty money columns. Shows nothing to a user who
// may not change the machine's settings.
void Execute();

}  // namespace pq::fuRegisterUnicode
