// The functions that libpqcore.so exports. Usable from C and C++.
//
// Arguments are borrowed for the call. Wide texts are zero-terminated UTF-16, template names
// zero-terminated GBK. Call from one thread, the one that owns the host's windows.
//
// VorelLoadData, VorelInvoke and UpdateQvk never throw. The others throw pq::Error (pq/error.h):
// CreateReport for a null argument, the three Run functions for a data packet that cannot be
// opened, and Run_DesignFrmGrd always. An exception cannot pass through C or ctypes and ends the
// process there, so a host that cannot catch C++ exceptions keeps to the first three.
#pragma once

#include "pq/variant.h"

#define PQ_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
namespace pq {
class IpqReport;
}
typedef pq::IpqReport* pqReportHandle;
extern "C" {
#else
typedef struct pqReport* pqReportHandle;
#endif

// Stores a new report (pq/pqReportIntf.h) in `*report`, which must be null or hold a report; that
// one is released. The caller owns the new reference.
PQ_EXPORT void CreateReport(pqReportHandle* report);

// Loads a JSON document and saves it as the data files for the output commands of VorelInvoke, or
// queues it while a batch is open. Returns 0, or -1 after a failure that was shown and logged.
PQ_EXPORT int32_t VorelLoadData(const char16_t* data, int32_t dataVersion);

// Runs one JSON command. The result is never null, belongs to the library and stays valid until the
// next call; it is empty except for "GetVersionInfo". A failure is shown and logged.
PQ_EXPORT const char16_t* VorelInvoke(const char16_t* command, const char16_t* params);

// Takes over the styles that lie in the update folder. What cannot be taken stays there, and the
// user sees why in one box; the log gets it too.
PQ_EXPORT void UpdateQvk(void);

// Each runs one operation on the two data packets, and returns 1000 plus the index of the style
// used, or -1 after a failure that was shown and logged. In this order: print or preview; the
// launcher; the designer.
PQ_EXPORT int32_t Run_PriveFrm(int32_t appHandle, pqVariant master, pqVariant detail,
                               const char* templateName, bool directPrint);
PQ_EXPORT int32_t RunPrint(int32_t appHandle, pqVariant master, pqVariant detail,
                           const char* templateName);
PQ_EXPORT int32_t Run_DesignFrm(int32_t appHandle, pqVariant master, pqVariant detail,
                                const char* templateName, int32_t unused);

// No longer supported: always throws.
PQ_EXPORT int32_t Run_DesignFrmGrd(int32_t appHandle, pqVariant master, pqVariant detail,
                                   const char* templateName);

#ifdef __cplusplus
}
#endif
