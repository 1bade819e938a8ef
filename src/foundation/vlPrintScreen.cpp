#include "foundation/vlPrintScreen.h"

#include "foundation/vlLog.h"
#include "foundation/vlUtils.h"
#include "platform/files/files.h"

namespace pq::vlPrintScreen {
namespace {

// Only the host's thread can take a screenshot.
Path& Last() {
  static Path* const last = new Path;
  return *last;
}

}  // namespace

Path ScreenshotFileName() {
  const Text time = FormatDateTime("yyyymmdd_hhnnss"_t, Now());
  return vlLog::GetLog().LogDir() / ToPath("sysLog"_t + time + ".jpg"_t);
}

void CaptureScreen(const Path& file, const Text& reportText) {
  constexpr int kQuality = 30;
  std::optional<Bytes> picture = desktop::Current().Screenshot(kQuality);
  if (!picture) return;
  if (!reportText.IsEmpty()) *picture += "\r\n" + reportText.Gbk();
  const Path target = file.empty() ? ScreenshotFileName() : file;
  files::ReplaceAtomically(target, *picture);
  Last() = target;
}

void TakeScreenshot(const Path& file, const Text& reportText) {
  const vlUtils::BusyCursor busy;
  CaptureScreen(file, reportText);
}

Path LastScreenshot() { return Last(); }

}  // namespace pq::vlPrintScreen
