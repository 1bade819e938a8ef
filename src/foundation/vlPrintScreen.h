// The screenshots that go with an error report.
#pragma once

#include "platform/files/path.h"

namespace pq::vlPrintScreen {

// A name in the log's folder, made of the present time.
Path ScreenshotFileName();
// Saves the screen as JPEG, with `reportText` after the picture. An empty name means
// ScreenshotFileName(). Without a display it saves nothing.
void CaptureScreen(const Path& file = {}, const Text& reportText = {});
// The same under the hourglass.
void TakeScreenshot(const Path& file = {}, const Text& reportText = {});
// Empty before the first.
Path LastScreenshot();

}  // namespace pq::vlPrintScreen
