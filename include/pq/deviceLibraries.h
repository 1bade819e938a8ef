// For makers of POS devices and label printers: what the device library, libkovrin.so, and the
// barcode library, libzelmix.so, export. Usable from C and C++.
//
// Each lies beside libpqctl.so, is loaded by a control on first use and is unloaded with the last
// such control. Texts are zero-terminated GBK. Every argument is borrowed for the call, and no
// function may throw. A function that a library lacks is reported when a page asks for it.
#pragma once

#include "pq/variant.h"

#ifdef __cplusplus
extern "C" {
#endif

// The goods item on a label.
typedef struct TBarData {
  const char* UserCode;
  const char* FullName;
  const char* Name;
  const char* Standard;
  const char* UnitPrice;
  const char* BarCode;
  const char* Area;
} TBarData;

#pragma GCC visibility push(default)

// libkovrin.so. `type` and `pageIndex` come from the page unchanged; `reserved` is 0.

// Shows `money` on the customer display.
void PosScreenOut(int32_t type, const char* money);
void PosOpenCashBox(void);
// Shows the library's configuration window, and hides one of that window's pages.
void ShowPosCfg(int32_t reserved);
void HidePage(int32_t pageIndex);

// libzelmix.so.

// The library's configuration: in general, for one item, and for the items of a data packet.
void SetBarConfig(void);
void BarConfig(int32_t reserved, const TBarData* item);
void BarConfigCds(int32_t reserved, const pqVariant* packet);
// Print labels for one item, and for the data that the library already holds.
void PrintBar_Out(const char* userCode, const char* fullName, const char* name,
                  const char* standard, const char* unitPrice, const char* barCode,
                  const char* area, int32_t copies);
void PrintBarOutEx(int32_t copies);

#pragma GCC visibility pop

#ifdef __cplusplus
}
#endif
