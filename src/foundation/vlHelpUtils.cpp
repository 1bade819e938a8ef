#include "foundation/vlHelpUtils.h"

#include "foundation/vlUtils.h"

namespace pq::vlHelpUtils {

void ShowHelp(const Text& topic) {
  const Path page = topic.Contains("::/"_t) ? ToPath(topic).filename() : "index.htm";
  try {
    desktop::Current().Open(vlUtils::ModulePath() / "help" / page);
  } catch (const std::exception& error) {
    vlUtils::ShowErrorFmt(vlUtils::LogIt::kNo, "帮助文件不能使用！（错误：%s）"_t,
                          MessageOf(error));
  }
}

}  // namespace pq::vlHelpUtils
