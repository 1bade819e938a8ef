// Stands in for the POS library; see support/posLibrary.h. All its files lie beside it.
#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "pq/posLibrary.h"

namespace {

// Asks the loader which file this function was loaded from, so the records are found beside the
// library whatever the working directory is.
std::filesystem::path Beside(const std::string& name) {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&Beside), &self);
  return std::filesystem::path(self.dli_fname).replace_filename(name);
}

// Opens in append mode and closes on return, so calls line up in order and each line is on disk
// before the caller goes on.
void Record(const char* function, const auto&... arguments) {
  std::ofstream calls(Beside("tillo-calls.txt"), std::ios::app);
  calls << function;
  ((calls << ' ' << arguments), ...);
  calls << '\n';
}

// Carries the outcome from one entry point to another. Either of them can be left out by the
// macros, hence the attribute.
[[maybe_unused]] int billsOfLastCall = 0;

}  // namespace

#ifndef WITHOUT_REQUIRED

bool PosTillo(uintptr_t window, const char* layoutName, pqVariant data, uint8_t step, bool design) {
  // A uint8_t would be written as a character; the conversion makes it a number.
  Record("PosTillo", window, layoutName, int{step}, design ? "design" : "print");
  std::ofstream packet(Beside("tillo-data-" + std::to_string(step)), std::ios::binary);
  if (data.type == pqvBytes) packet.write(static_cast<const char*>(data.value.bytes), data.count);

  // Stays 0 when there is no such file, and since PosPrint numbers its steps 1 to 3, none of them
  // fails then.
  int failingStep = 0;
  std::ifstream(Beside("tillo-failing-step")) >> failingStep;
  const bool succeeds = step != failingStep;
  // A bill counts only when step 3 of a print succeeds; each earlier step sets the count back to
  // 0.
  billsOfLastCall = succeeds && step == 3 && !design;
  return succeeds;
}

#endif
#ifndef WITHOUT_OPTIONAL

int32_t GetTilloCount() { return billsOfLastCall; }

int32_t SetIsPrintLimit(int32_t limited) {
  Record("SetIsPrintLimit", limited);
  return 0;
}

int32_t SetPrintBillLimitTimes(int32_t billsStillAllowed) {
  Record("SetPrintBillLimitTimes", billsStillAllowed);
  return 0;
}

int32_t SetDesignTableCount(int32_t count) {
  Record("SetDesignTableCount", count);
  return 0;
}

void PosTilloBs(const char* layoutName, const char* dataFile, uint8_t printType, bool design) {
  Record("PosTilloBs", layoutName, dataFile, int{printType}, design ? "design" : "print");
}

void ClosePrintHandle() { Record("ClosePrintHandle"); }

#endif
