// Stands in for the device library and the barcode library. It records its calls beside itself.
#ifdef COMPLETE

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "pq/deviceLibraries.h"

namespace {

std::ofstream Append(const char* name) {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&Append), &self);
  return std::ofstream(std::filesystem::path(self.dli_fname).replace_filename(name), std::ios::app);
}

void Record(const char* function, const auto&... arguments) {
  std::ofstream calls = Append("device-calls.txt");
  calls << function;
  ((calls << ' ' << arguments), ...);
  calls << '\n';
}

}  // namespace

void PosScreenOut(int32_t type, const char* money) { Record("PosScreenOut", type, money); }
void PosOpenCashBox() { Record("PosOpenCashBox"); }
void ShowPosCfg(int32_t reserved) { Record("ShowPosCfg", reserved); }
void HidePage(int32_t pageIndex) { Record("HidePage", pageIndex); }

void SetBarConfig() { Record("SetBarConfig"); }
void PrintBarOutEx(int32_t copies) { Record("PrintBarOutEx", copies); }

void BarConfig(int32_t reserved, const TBarData* item) {
  Record("BarConfig", reserved, item->UserCode, item->FullName, item->Name, item->Standard,
         item->UnitPrice, item->BarCode, item->Area);
}

void BarConfigCds(int32_t reserved, const pqVariant* packet) {
  Record("BarConfigCds", reserved);
  Append("device-packet").write(static_cast<const char*>(packet->value.bytes), packet->count);
}

void PrintBar_Out(const char* userCode, const char* fullName, const char* name,
                  const char* standard, const char* unitPrice, const char* barCode,
                  const char* area, int32_t copies) {
  Record("PrintBar_Out", userCode, fullName, name, standard, unitPrice, barCode, area, copies);
}

#endif
