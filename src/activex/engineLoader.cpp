#include "activex/engineLoader.h"

#include "activex/pqOCXUtils.h"
#include "platform/library/library.h"
#include "pq/exports.h"

namespace pq::pqReportIntf {
namespace {

const Text& EngineFileName() { return "PqCore.Dll"_t; }

struct Loader {
  Path folder;
  std::optional<library::Library> engine;
};

Loader& TheLoader() {
  static Loader* const loader = new Loader;
  return *loader;
}

}  // namespace

void SetReportDllPath(const Path& folder) { TheLoader().folder = folder; }

void* GetReportProc(const char* name) {
  Loader& loader = TheLoader();
  if (!loader.engine) {
    WithErrorPrefix(Format("无法加载 %s，"_t, EngineFileName()),
                    [&] { loader.engine.emplace(loader.folder, EngineFileName()); });
  }
  if (void* const address = loader.engine->Find<void>(name)) return address;
  pqOCXUtils::FailWithoutEntry(EngineFileName(), name);
}

Ref<IpqReport> LoadReport() {
  IpqReport* report = nullptr;
  reinterpret_cast<decltype(&CreateReport)>(GetReportProc("CreateReport"))(&report);
  Assert(report != nullptr);
  return Ref<IpqReport>::Adopt(report);
}

Ref<IpqReport> NewEngine() {
  SetReportDllPath(pqOCXUtils::GetModulePath());
  return LoadReport();
}

Text ReadText(IpqReport& report, void (IpqReport::*getter)(ShortString&)) {
  ShortString text{};
  (report.*getter)(text);
  return FromShortString(text);
}

}  // namespace pq::pqReportIntf
