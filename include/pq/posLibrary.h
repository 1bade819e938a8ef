// For makers of receipt printers: what the POS library, libtillo.so, exports. Usable from C and
// C++.
//
// The library lies beside libpqcore.so and is loaded on first use. Texts are zero-terminated GBK.
// Every argument is borrowed for the call, and no function may throw. In batch printing the calls
// come from a thread other than the host's. Only PosTillo is required of a library that serves the
// report engine; the POS control of web pages calls the last two.
#pragma once

#include "pq/variant.h"

#ifdef __cplusplus
extern "C" {
#endif

#pragma GCC visibility push(default)

// Takes one bill in three calls: `step` 1 with the master record, 2 with the detail rows and 3 with
// the master record again, each a data packet. False ends the sequence as a failure. `layoutName`
// is the bare name of the style's layout file in the folder data/, whose content is the library's
// own. With `design` the library shows its preview and designer in place of printing, and the file
// may be empty. `window` is the host's window, or 0.
bool PosTillo(uintptr_t window, const char* layoutName, pqVariant data, uint8_t step, bool design);

// The number of bills printed, asked for after each bill.
int32_t GetTilloCount(void);

// These come before a bill; their results are ignored. `limited` is 1 or 0.
int32_t SetIsPrintLimit(int32_t limited);
int32_t SetPrintBillLimitTimes(int32_t billsStillAllowed);
int32_t SetDesignTableCount(int32_t count);

// Prints the receipt that `dataFile` describes or, with `design`, opens the layout's designer.
// `printType` comes from the page unchanged.
void PosTilloBs(const char* layoutName, const char* dataFile, uint8_t printType, bool design);
// The page has finished printing.
void ClosePrintHandle(void);

#pragma GCC visibility pop

#ifdef __cplusplus
}
#endif
