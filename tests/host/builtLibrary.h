// libpqcore.so as a host meets it: the copy in the test's installation, loaded on first use.
#pragma once

#include <dlfcn.h>

#include <stdexcept>

#include "pq/exports.h"
#include "support/reportHost.h"
#include "support/sandbox.h"

namespace pq::test {

inline Path LibraryFile() { return Installation() / "libpqcore.so"; }

inline void* Library() {
  static void* const library = dlopen(LibraryFile().c_str(), RTLD_NOW);
  if (!library) throw std::runtime_error(dlerror());
  return library;
}

#define EXPORTED(name) reinterpret_cast<decltype(&::name)>(dlsym(pq::test::Library(), #name))

inline Ref<IpqReport> NewReport() {
  IpqReport* report = nullptr;
  EXPORTED(CreateReport)(&report);
  return Ref<IpqReport>::Adopt(report);
}

// One that prints without the dialog.
inline Ref<IpqReport> NewQuietReport() {
  Ref<IpqReport> report = NewReport();
  report->SetShowPrintDialog(false);
  return report;
}

// One that has stored the bill's style and prints without the dialog.
inline Ref<IpqReport> NewBillReport() {
  Ref<IpqReport> report = NewQuietReport();
  StoreBillStyle(*report);
  report->SetTemplateName(ToShortString("销售单"_t));
  return report;
}

}  // namespace pq::test
