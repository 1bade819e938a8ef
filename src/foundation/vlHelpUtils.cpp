#include "foundation/vlHelpUtils.h"

#include "foundation/vlUtils.h"

namespace pq::vlHelpUtils {

namespace {

// Also from the thread that learns, once the help viewer has given up, that it could not show it.
void ShowFailure(const Text& reason) {
  vlUtils::ShowErrorFmt(vlUtils::LogIt::kNo, "帮助文件不能使用！（错误：%s）"_t, reason);
}

}  // namespace

void ShowHelp(const Text& topic) {
  const Path page = topic.Contains("::/"_t) ? ToPath(topic).filename() : "index.htm";
  try {
    desktop::Current().Open(vlUtils::ModulePath() / "help" / page, ShowFailure);
  } catch (const std::exception& error) {
    ShowFailure(MessageOf(error));
  }
}

}  // namespace pq::vlHelpUtils
