// Prints the engine's version as the engine and as the installed controls tell it, one a line.
#include <dlfcn.h>
#include <pq/controls.h>
#include <pq/exports.h>
#include <pq/pqReportIntf.h>

#include <cstdio>
#include <string>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  return 1;
}

// The controls' texts are UTF-16; the version is ASCII.
std::string Narrow(const char16_t* text) {
  // A null text gives an empty string. The cast keeps one byte of each unit, which is enough for
  // ASCII alone.
  std::string narrow;
  for (; text != nullptr && *text != 0; ++text) narrow += static_cast<char>(*text);
  return narrow;
}

}  // namespace

// The engine is called through its linked export, the controls through a library loaded at run
// time, whose class factory makes the writer.
int main() {
  pq::IpqReport* report = nullptr;
  CreateReport(&report);
  if (report == nullptr) return Fail("no report");
  pq::ShortString version{};
  report->GetVersion(version);
  // The length is passed along because a ShortString carries its own and need not end in a zero.
  std::printf("%.*s\n", version.length, version.bytes);
  report->Release();

  void* const controls = dlopen(CONTROLS, RTLD_NOW);
  if (controls == nullptr) return Fail(dlerror());
  // The header's declaration serves for the type only, so the program does not link to the
  // function.
  const auto getClassObject =
      reinterpret_cast<decltype(&DllGetClassObject)>(dlsym(controls, "DllGetClassObject"));
  if (getClassObject == nullptr) return Fail("no DllGetClassObject");
  // Both pointers start as null, and the checks on them stand in for the return codes.
  void* factory = nullptr;
  void* writer = nullptr;
  getClassObject(pq::kWriteDataClassId, pq::IClassFactory::kId, &factory);
  if (factory == nullptr) return Fail("no factory");
  static_cast<pq::IClassFactory*>(factory)->CreateInstance(pq::IpqWriteData::kId, &writer);
  static_cast<pq::IClassFactory*>(factory)->Release();
  if (writer == nullptr) return Fail("no writer");
  const char16_t* engineVersion = nullptr;
  static_cast<pq::IpqWriteData*>(writer)->GetVersion(&engineVersion);
  // Printed before the writer is released, as the text came from it.
  std::printf("%s\n", Narrow(engineVersion).c_str());
  static_cast<pq::IpqWriteData*>(writer)->Release();
  return 0;
}
