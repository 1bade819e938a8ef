#pragma once

namespace pq::test {

// Starts an X server of the test's own and points DISPLAY at it. Call it before anything uses Qt.
// The server ends with the process, because Qt does not survive the loss of its display.
void StartVirtualDisplay();
// Ends the server sooner, and waits for that.
void StopVirtualDisplay();
// A display that no server answers: those of the tests take a number from 1000 on that includes
// their process number, and process numbers stay below 4,194,304.
inline constexpr char kUnreachableDisplay[] = ":5000000";

// Starts a window manager there, which gives windows the focus. It ends with the display.
void StartWindowManager();

}  // namespace pq::test
