#include "engine/errorReport.h"

#include "base/dataFiles.h"
#include "base/pqUtils.h"
#include "foundation/vlLog.h"
#include "foundation/vlUtils.h"
#include "platform/files/files.h"
#include "store/pqStore.h"

namespace pq::pqEngine {
namespace {

// The report is still worth sending without this step.
void Attempt(auto&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    vlLog::GetLog().LogDebug(MessageOf(error));
  }
}

}  // namespace

void CollectErrorReport(const Text& templateName) {
  vlLog::GetLog().LogDebug("TemplateName="_t + templateName);
  vlLog::GetLog().TakeScreenshot();
  for (const char* name : {"pqcore.elf", "pqctl.elf"}) {
    const Path log = vlUtils::ModulePath() / name;
    if (files::IsFile(log)) Attempt([&] { files::Move(log, pqUtils::DataDir() / name); });
  }
  // The advice that follows names the folder, for when no program shows it.
  Attempt([] { desktop::Current().Open(pqUtils::DataDir(), {}); });
}

void ShowErrorReportAdvice() {
  Text logs;
  for (const char* name : {"vorel.elf", "pqcore.elf", "pqctl.elf"}) {
    if (files::IsFile(pqUtils::DataDir() / name)) logs += FromPath(name) + '\r';
  }
  const Path database = files::Resolve(pqUtils::DataDir() / pqStore::kDatabaseFileName).filename();
  const auto [master, detail] = pqDataFiles::DataFileNames();
  vlUtils::ShowInfoFmt(
      "谢谢反馈出错信息！请把“%s”目录中以下文件发给Vantor相关人员处理：\r%s\r%s\r%s\r%s\r*.jpg"_t,
      FromPath(pqUtils::DataDir()), FromPath(database), FromPath(master), FromPath(detail), logs);
}

}  // namespace pq::pqEngine
