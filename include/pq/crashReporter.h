// The crash reporter's entry points. Each of the two libraries exports its own, so look them up
// with dlsym on the library's handle. A host needs neither to print. Neither throws.
#pragma once

#include "pq/error.h"
#include "pq/exports.h"

extern "C" {

// Writes a failure that the host has caught to the library's log and crash report. The other three
// arguments are not read.
PQ_EXPORT void ExceptionManager(const pq::Error* error, const void* address, bool handled,
                                void* library);

// The password that protects the crash reports: an empty text, for they are not encrypted.
PQ_EXPORT const char* EurekaLog_PasswordRequestEvent(void);
}
