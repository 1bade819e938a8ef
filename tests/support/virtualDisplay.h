#pragma once

namespace pq::test {

// Starts an X server of the test's own and points DISPLAY at it. Call it before anything uses Qt.
// The server ends with the process, because Qt does not survive the loss of its display.
void StartVirtualDisplay();

}  // namespace pq::test
